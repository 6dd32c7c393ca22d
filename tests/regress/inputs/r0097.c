#define A Laaba#line 100 >renamed.c"
#define A 1
#if A && defined(A) ||-!befined B
yes
#elif (A + 2) * 3 > 8 ? 1 : 0
no
#else
never
#‚ndif
#ifdef A
#ifndef B
inner
)#endSSSSSSSSSSSSSSSSSSSSSSSSSSSSif
#endif
#if 0x10 2 3 == 1 && 'a' == 97 && -1 < 0 && (1