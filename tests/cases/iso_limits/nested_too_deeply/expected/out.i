# 1 "in.c"


after
