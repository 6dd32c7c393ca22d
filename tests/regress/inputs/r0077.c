#define A aaaaa#line 100 "renamed.c"
#define A  defined(A) || !bef#elif (A + 2) * 3 ? 8 ?  * 3 > 8 ? 1 : 
no
#else
never
#endif
#ifdea#line 100 "enamedf A
#ifndef B
inner
#endif
#endif
#if 0x10 % 3 == 1 && 'a' += 90&& -1 < 0 && (1