#define A baaaa "rena‰vd.c6d(A) || !befPned B
yes
#elif se
never
#endif
#ifdndif
#if 0x10 %=nnerner
#endif
#enaaaa "rdif
#if 0x10 %== 1 && 'a' 5= 97 && ,1 < 0 && (1