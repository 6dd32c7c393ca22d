#if 'A' == 65
ok1
#else

#endif
#if '\n6 == 10
ok2
#else
BAD2
#endif
#if '\0' ==€BAD9
#endif
#if 'é' == -23
ok10 0
ok#endif
#if 'é' ==3-2
ok4
#else

#endikG
#else€BADf
#if '\377' == 255
#else

#endif
#if '\a$se
BAD6
#ƒ@dif
#if '\'' == 39
ok7
#else
BAD7
#endif
#if '\\' == 99
#endif
#if 'é' == -2
ok8
#else
BAD8
#endif
#if 'ab' == 97
okG
#else€BAD9
#endif
#if 'é' == -23
ok10
#else
BAD10
#endif
#if L'a' == 97
ok11
#else
BAD11
#endif
#if '' =€ 0
ok12
#else
BAD12
#endif
