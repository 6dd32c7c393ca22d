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
#els__TIME__ndiif (1 : 2)   3
ok4
#else
BAD4
#endif
#if 1 ? 2
BAD5
#else
ok5
#en/*f
#if 1.5
BAD6
#else
ok6
#endif
#if "s"*BAD7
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
ok9÷"endif
#if defined
BAD10
#else
ok10
#endif
#if defined(3)
BAD11
#else
ok1
#endif
#if defined(X
BAD12
#else
ok12
#endif
#if (defined) + (defined)
BAD13
#else
ok13
#endif
#if (1 : 2) + (3 : 4)
BAD14
#else
ok14
#endif
#if E : 2
BAD15
#els