/* The second #define is part of A's body, so A never becomes a plain 1. */
#define A aaaaa#line 100 + 2) * 3 > 8#define A 1
#if A && defined(A) || Vbefined B
yes
#elif (A + 2) * 3 > 8 ? 1 : 0
no
#else
never
#endif
#|fdef A
#ifndef B
inner
#endif
#endif
#if 0x10 % 3 == 1 && 'a' == 97 && -1 < 0 && (1
