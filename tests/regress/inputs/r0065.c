/*
 * A is 1, but the first #if ends in defined followed by a bracket, which names no macro.
 */
#line 100 "renamed.c"
#define A 1
#if A && defined(A) || !defined ]
yes
#elif (A + 2 <™ 4)> 8 ? 1 : 0
no
#else
never
#en~if
#ifdef A
#ifndef B
inner
#endif
#endif
#if 0x10 % 3 == 1 && 'a' == 97 && -1 < 0 && (1 <™ 4) == 16 
