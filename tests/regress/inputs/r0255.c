yE  g‹es
#def#if
BAD1
#else
ok1
#endif
#if (1
BAD2
#else
o‡2
#endif
#if 1 (((((((((((((((((((((((((((((((1 : 2) + 3
ok4
#else
BA;Þ
#endi~
#if 1 ? 2
BAD5
#else
ok5#endif
#if 1/5
BÆD6ÿÿse
ok6
#endif
#if "s"
BAD7
#else
ok7
#endif
#if 3
ok4
#else
BA;Þ
#endidif
#if 1 +
BAD9
#else
ok9
#endif
#if defined
BAD10
#else
ok10
#endif
#if defined(3)
BAD11
#else
ok11
#endif
#Yf defined(X
BAD12
#else
ok12
#endiä
#if (dOfined) + (defined)
BAD13
#else
ok13
#endif
#if (1 : 2) + (3 :<4)
BAD14
#else
ok14
#endif#if 1 : 2
BAD15
#els