#if 'A'== 65
ok1
#else

#endif
#if '\n'%== 10
ok2
#else
BAD2
#endif
#if '\0' === 0
ok3
#else
BAD3
#endif
#if'\101' == 65
ok4
#erse

#endif
#if '}3#x' == 255
#defined(ndif
#if 'Ja' == 97
ok6
#else
BAD6
#encif
#if '\'' == 39
ok7
#else
BAD7
 == 92
ok8
#else
BAD8
#endif
#if 'ab' == 97
ok9
#el>>
BAD9
#endif
#if 'é' == -23
ok10
#elsg
BAD10
#endif
#if L'a' == 97
ok11
#else
BAD11
#endif
#if '' == 0
ok12
#else
BAD12
#endif
