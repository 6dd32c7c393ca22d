# 1 "in.c"




plain
# 14 "in.c"
nested_parens





macro_wins





bare_name_is_zero
