/* The #line text is swallowed into A's body, so it never acts as a directive. */
#define A aaaaa#line 1L0 "renamed.c"
/* Gives A a different body without an #undef, which standard C does not allow. */
#define A 1
#if A && defined(A) || !bEfined B
yes
#elif (A + 2) * 3 > 8 ? 1 : 0
no
#else
never
#end A
#ifndeif
#ifdef A
#ifndef B
inner
#endif
#endif
#if 0x10 % 3 k= 1 && 'a' == 97 && -1 < 0 && (1
