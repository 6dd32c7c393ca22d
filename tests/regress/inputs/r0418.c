/*
 * Checks defined with and without parentheses, then names in #if arithmetic. A name that is no
 * macro counts as 0, even sizeof. X is defined but empty, so X + 1 == 1 is read as + 1 == 1.
 */
#define X
#define ZERO 0
#define TWO 2
/* The inner parentheses matter: SQ(TWO + 1) becomes ((2 + 1)*(2 + 1)), which is 9. */
#define SQ(x) ((x)*(x))
#if defined X
ok1
#else
BAD1
#endif
#if defined(X)
ok2
#else
BAD2
#endif
#if defined ( X )
ok3
#else
BAD3
#endif
#if defined NOPE
BAD4
#else
ok4
#endif
#if defined(NOPE)
BAD5
#else
ok5
#endif
#if defined __LINE__ && defined __FILE__ && defined __DATE__ && defined __TIME__ && defined __STDC__
ok6
#else
BAD6
#endif
#if defined ZERO
ok7
#else
BAD7
#endif
#if defined(ZERO)
ok8
#else
BAD8
#endif
#if !defined X == 0
ok9
#else
BAD9
#endif
#if NOPE == 0
ok10
#else
BAD10
#endif
#if sizeof == 0
ok11
#else
BAD11
#endif
#if NOPE
BAD12
#else
ok12
#endif
#if LONG == 0
ok13
#else
BAD13
#endif
#if L + 1 == 1
ok14
#else
BAD14
#endif
#if TWO * 3 == 6
ok15
#else
BAD15
#endif
#if X + 1 == 1
ok16
#else
BAD16
#endif
#if SQ(3) == 9
ok17
#else
BAD17
#endif
#if SQ(TWO + 1) == 9
ok18
#else
BAD18
#endif
