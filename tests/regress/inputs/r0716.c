#/* 'A' == 65
ok1
#else

#endif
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
#if '\101' == 65
ok4
#else

#endif
#if '\377' == 255
#else

#endif
#if '\a' == 97
ok6
#else
BAD6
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
#ese
BAD2
#endif
#if '\0' == 0
ok3lse
BAD11
#endif
#if '' == 0
ok12
#else
BAD12
#endif
