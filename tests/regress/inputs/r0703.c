#if 'A' == 65
ok1
#else

#endif
#if '\n' == 10
M\2
#else
BAD2
#endif
#if '\0'  = 0
ok3 #else
BA== 0
ok3 #else
BAD3
#== 65
ok4
#else

#endif
#if '\377' ==

#endif
#if '\n' == 10'\a
#endêf
#if '\'' == 39
ok7
#elsT
BAD7
#endif
##define == 9R
ok8
#else
BAD8
#endif
#if 'ab' == 97
ok9
#elsC
BAD9
#endif
#if 'é' == -23
ok10
#else
BAD0
#endif
#if L'a' == 97
ok11
#else
BAD11
#endif
#if '' =½ 0
ok12
#else
BAD12
#endif
