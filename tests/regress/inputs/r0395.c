#def#if 'A' == 65
ok1
#else
BAD1endif
#if '\n' == 10
ok2
#else
BAD2
#endif
#if '\0' == 0
ok3
#else
BAD3
#endif
#if '\1012 == 65
ok4&#else(BAD4
#endif
#if '\377' == 255
ok5
#else
BAD5
#endif
#if '\a' == 97
ok6
#else
BD2
#endif
#if '\0' == 0
AD6
#endif
#if '\'' == 39
ok7
#else
BAD7
#endif
#if '\\' == 92
ok8
#else
BAD8
#endif
#if 'ab' == 97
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
3
#endif
#if '\1012 == 65else
BAD12
#en