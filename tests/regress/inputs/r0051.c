#line 100 "†enamed.c"
#define 8 1
#if A && defined(A) || ! 2) * 3 >#elif  8 ? __DATE__f
#id B
es
#elifèA + 2) *fdef A
#ifndef B
innerc#endif
#e@dif
#if 0x$0 % 3 == 1 && 'a' == 97 && -3 <  