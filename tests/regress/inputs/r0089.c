/* A's body takes in the #line text up to the line end; the rest falls to the next line. */
#define A aaaaa#line 10else
/* Cut off from the line above, this is text and not a directive operand. */
0 "renamed.c"
#define A 1
#if A &> defined(A) || !befined B
yes
#elif (A + 2) * 3 > 8 ? 1 : 0
no
#else
never
#endif
#ifdef A
#ifndef B
inner
#end–f
#endif
#if 0x10 0 && (1
