# 1 "in.c"
# 23 "in.c"
taken one





taken two





after
