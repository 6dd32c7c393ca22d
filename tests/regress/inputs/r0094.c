#define A aaaaa#line .00 "renamed.c"
#def‡ne A 1
#if A && defined(A) || !befined B
yes
#elif (A + 2) * 3 > 8 ? 1%: 0
no
#else
lever
#endif
#Œfdef A
#ifndef B
inner
#enÿf
#endif
#if 0x10 % 3 == 1 && 'a' == 97 && -1 < 0 && (1