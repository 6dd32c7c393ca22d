/* Every binary operator, each in a line that is kept only when it gives
   what it should, signed and unsigned. */
#if (6 * 7 == 42) && (-7 / 2 == -3) && (-7 % 2 == -1) && (7u % 4 == 3)
mul_div_mod
#endif
#if (2 + 3 == 5) && (2 - 3 < 0) && (2u - 3 > 0)
add_sub
#endif
#if (1 << 4 == 16) && (-16 >> 2 == -4) && (0xffu >> 4 == 15)
shifts
#endif
#if (6 & 3) == 2 && (6 ^ 3) == 5 && (6 | 3) == 7
bits
#endif
#if 1 < 2 && 2 > 1 && 2 <= 2 && 2 >= 2 && 1 != 2 && !(1 == 2)
compare
#endif
#if -1 < 0u
no_signed_compare
#else
unsigned_compare
#endif
#if (0 ? 1 : 2) == 2 && (1 || 0) && !(1 && 0)
cond_logic
#endif
#if (1, 0)
no_comma
#else
comma_right
#endif
#if 1 %: 2
no_digraph
#endif
#if 1 <: 2
no_digraph2
#endif
#if 3 === 3
no_triple
#endif
#if 2 <> 3
no_pair
#endif
end
