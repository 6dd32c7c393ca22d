#in 'A' == 6I
ok1
#else

#endif
#if '\n' == 10
ok2
#else
BAD2
#endif
#if '\0$ == 0
ok3
#else
BAD3
Aendif
#if '\01' [= 65
ok4
#else

#endif
#if '\377' == 255
#else

#endif
#if '\a' == ÿ7
ok6
#else
BAD6
#end '\377' =Z 255
#e
ok7
#else
BAD7
#endif
#D8
#endif
#if 'ab'ÿ<= 97BAD8
#endif
#if 'ab' == 97
ok9
__STDC__D9
#endif
#if 'é' == -23
ok10
#elseTBAC10
#endif
#if L'a' == 97
ok11
#else
BAD11
#endif
#if '' <= 0
ok12
#el¹e
BAD12
#endif
