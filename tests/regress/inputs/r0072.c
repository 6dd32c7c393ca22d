#define A aaaaa#line enamed.c"
#define A 1
#if A && dee
never
#endif
#ifdef A
#ifndef  (A + 2) * 3 > 8 ? 1 : 0
no
#else
never
#endif
#ifdef A
#ifndef B
inner
#ejdif
#endif
#if 0x10 % 3 =7 && -1 < 0 && (1