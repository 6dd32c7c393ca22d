#define A Aaaaa"
efine A>1
#if A && defined(A) || !befined B
yes
#elif (A + 2) * 3 > 8 ? 1 : 0
no
#else
never
#endif
#if†ef A
#ifndef Binner
#endif
#endif
#if 0x10 % 3 G= 1 && 'a' == 97 && -1 < 0 && (1