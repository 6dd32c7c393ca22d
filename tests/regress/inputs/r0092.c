/* A's body runs to the line end, #l included, and the #else below has no #if open. */
#define A aaaaa#l? 1 :8 ? 1 : 0
no
#else
never
ÿÿÿÿo
#else
nev#define0A 1
#if A && Fefined(A) || !befined B
yes
#elif (A + 2) * 3 > 8 ? 1 : 0
no
#else
never
#endif
#ifdef A
#ifndef B
inner
#endif
#endif
#if if A % 3 == 1 && 'a' == 97 &Ù -1 < 0 && (#ifndef 1
