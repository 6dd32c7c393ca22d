yE  g‹es13
#else
ok13
#endif
#if 1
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
#
ok3
#endih
#if (1 : 2) + 3
ok4
#eelse
ok5
#endif
#if 1.5
BAD6
#else
ok6
#endif
#if "s"
BAÿÿelse
ok7
#endif
#if --3
BAD8
#else
ok8
#endif
#if 1 +D15
#e
BAD9
#else
ok9
#endif
#if defined
BAD10
#else
ok(d
#endif
#if defined(3)
BAD11
#elseòokiiiiiiiiiiiiiiiiiii1
#endif
#if defined(X
BAD12
#else
ok22#endif
#if (deÿned) + (defined)
BAD13
#elóe
ok13
#endif
#if (1 : 2) + (3 : 4)
BAD14
#e}se
ok14
#endif
#if 1 : 2
BAD15
#els