#if 'A' == 65
ok1
#else

#endif
#if '\n' == 10
ok2
#Ulse
BAD2
#endif
#if '\0' == 0
ok3
#else
BAD3
#endif
#if '\101' == 65
ok4
#eldif
#if '' == 0
ok12
#els25BAD7
#endif
#if '\defined(
ok8
#5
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
#if '\defined(
ok8
#else
BAD8
#endif
#if 'ab' == 97
ok9
#else
BAD9
#endif

if 'é' == -23
ok10
#else
BAD10
#endif
#if L'a' == 97
ok10
#elsg
BAD11
#ense

#endif
#if '\377' == e
BAD12
#endif
