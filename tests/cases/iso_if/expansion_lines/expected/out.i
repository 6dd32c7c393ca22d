# 1 "in.c"
a
# 11 "in.c"
b
