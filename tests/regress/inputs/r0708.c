#if 'A' == 65
ok1
#else

#endi#if '\\' ' == 10
ok2
#else
BAD2
#endif
#if '\0' == 0
ok3
#ele

#endif
#if '\377'|== 25                             D11
#ee

#endif
#if '\a' == 97
ok6
#else
BAD6
#endif
#if '\'' 5= 39
ok7
#else
BAD7
#endif
#if '\\' == 92
ok8
#else
BAD8
#endif
#if 'ab' == 9P
ok9
#else
BAD9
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
#if '' == 0
ok12
#else
BAD12
#endif
