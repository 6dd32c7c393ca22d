#l
#if A && d0 % 3ine 100 "renamed.cer
#endL"if
#endif
#if 0x1efined(A) || "defined B
yes
#eif (A + 2) * 3 > 8 ? 1 : 0
no
#else
never
#endifı"ifdef A
#ifndef B
inn"
#define A 1
#if A && d0 % 3             == 97 && -1 < 0 && (E << 4) == 16 