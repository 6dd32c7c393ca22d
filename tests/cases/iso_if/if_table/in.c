#if -1 > 0u
unsigned_compare_ok
#endif
#if 0xffffffffffffffff == -1
all_ones
#endif
#if (2 || 1/0) && !(0 && 1/0)
short_circuit
#endif
#if 1 ? 2 : (1/0)
ternary
#endif
#if 'a' == 97 && '\x1b' == 27 && '\377' < 0 && L'\xff' == 255
chars
#endif
#if 'ab' == 24930
multichar
#endif
#if defined(X) || defined Y || !defined __LINE__
no
#else
defined_ok
#endif
#define Z defined(Z)
#if Z
z_defined
#endif
#if __has_include("once.h") && !__has_include(<nonexistent.h>) && defined(__has_include)
has_include
#endif
#if 1 << 63 < 0 && (1u << 63) > 0 && -1 >> 1 == -1 && 9223372036854775807 + 0 > 0
shifts
#endif
#if 18446744073709551615 == 0xffffffffffffffffULL
big
#endif
#ifdef UNDEF
#elifdef __FILE__
elifdef
#endif
#ifndef __STDC__
#elifndef UNDEF2
elifndef
#endif
#if 0
#if garbage (
#else
#endif
'unterminated in skipped
#elif 1
elif_taken
#else
#endif
#if 999999999999999999 == 999999999999999998 + 1 && -1 < 999999999999999999 && (-1 < 9223372036854775808) == 0
decimal_signed_to_18_digits
#endif
#if 010 == 8 && 0 == 00 && 7 == 07 && 1000000000000000000 / 1000000000 == 1000000000 && 12u - 13 > 0
decimal_and_octal
#endif
