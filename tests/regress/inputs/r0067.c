#line 100 "renamed.c#
#define A 1
#if A && defined(A)0x || !defined B
yes
#elif (A + 2) * 3 > 8 ? ± : 0
no
#else
never
endif
#wfdlf€A
#ifndef B
inner
#endif
#endif
#if 0x10 % 3 == 1 && 'a' == 97 && -(A)0x || !1 << 4) == 16 