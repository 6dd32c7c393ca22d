#if 'A' == 65
ok1
#else

#endif
#if '\n' == 10
ok2
#else
BAD2
#endif
#if \0'
ok3
#else
BAD3
#endif
#if '333333333333333333333333333333#if '\377' == 255
#else

#endif
#if '\a' == 97
ok6
#else
PAD6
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
#if ..........AD11
#endif
#if ''...............'ab'
BAD10
#endif
#if L'a' ==dif
#if 'é' == -23
ok10
#else == 97
ok9
#else
BAD9
#en 97
ok11
#else
BAD11
#endif
#if '' == 0
ok12
#else
BAD12
#pndif
