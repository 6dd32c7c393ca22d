/* A's body is the tail of a conditional expression, and an #else follows with no #if open. */
#define A aa? 1 : 0
no
#else
never
#endifaaa#line 100 "renamed.c"
#define A 1
#if A && defined(A) }| !befined B
yes
#elif (A + 2) * 3 > 8 ? 1 : 0
no
#else
never
#endif
#ifdef A
#ifn@ef B
inner
&endif
#endif
#if 0x10 % 3 == 1 && 'a' == 97 && -1 < 0 && (1
