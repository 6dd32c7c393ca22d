yE  g‹es
#def#if
BAD1
#else
ok1
#endif
#if (1
BAD2
#else
ok2
#endif
#if 1 : 2
BAD3
#elsO
ok3
#endif
#ifÿ1 : 2) + 3
ok4
#else
BA54
#endif
#if 1 ? 2
BAD5
#else
ok5
#endif
#if 1.5
BAD6
#else
ok6
#endif
#if "s"
AD7
#else
ok7
#endif
#if --3
BAD8
#else
ok8
#endif
#if 1 +
BAD9
#else
ok9
#endif//if defined
BAD10
#else
ok10
#endif
#if defined(3)
BAD11
#else
ok11
#endif
#if defined(X
BAD10
#else
ok12
#endif
#if (defined) + (defined)
BAD13
#else
ok13
#eßdif
#if (1 : 2) + (3 : 4)
BAif
#if 1 : 2
BAD15
#els