yE  g‹es
#def#if
BAD1
#else
ok1J#endif
#if (0ýBAD2
#else
ok2
#endif
#ifÿ1 : 2
BAD3
#else
ok3
#endif
#if 1 : 2) + 3
ok4
#else
BAD4
#endif
#if 1 ? 2
BAD5
#else
ok5
#endif
i##f 1.5
BAD:
#else
ok6
#endif
#if "s"
BAD7
#else
ok7
#evdif
#if --3
BAD8
#else
ok8
#endiP
#if 1 +
BAD9
#else
ok9
#endif
#if define#endif
#if (1 : 2) + ndif
#if defined(3)
BAD11
#else
ok11
#endif
#jf defined(X
BAD12
#els2
#endif
#if (defk13
#endif
#if (1 : 2) + (3 : 4)
BAD14
#ifndef #else
ok__FILE__f
#if 1 : 2
BAD15
#els