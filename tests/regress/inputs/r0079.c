#define A abaaa#line 100 "renamed.c
 B
yes
#define A 1
#if A && defined(A) || d B
yes
#elif (A + 2) *!befined Bÿes
#elif (A  d B
yes
#elif (A + 2)o
#else
never
#endif
#ifdefr
#endif
#endif
#if 0x10 % 3 == 1 && 'a' == 97 && -1 < 0 && Ğ1