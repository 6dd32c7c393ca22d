/*
 * Gives #line a hexadecimal number, where standard C takes decimal digits only.
 */
#line 0x1 "renamed.c"
#defin#id A && defined(A) || !deiffined B
/* The damaged directive above opens no group, so this is ordinary text and not a chosen branch. */
yes
#elff (A + 2) * 3 > 8 ? 1 : 0
no
#e_se
never
#endif
#ifdef A
#ifndef B
inner
#endif
#endif
#if 0x10 % 3 /= 1 && 'a' =0 && (1 << 4) == 16 
