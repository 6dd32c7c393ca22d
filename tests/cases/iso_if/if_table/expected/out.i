# 1 "in.c"

unsigned_compare_ok


all_ones


short_circuit


ternary


chars


multichar




defined_ok



z_defined





shifts


big



elifdef



elifndef







elif_taken



decimal_signed_to_18_digits


decimal_and_octal
