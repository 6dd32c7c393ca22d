# 1 "in.c"
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
# 1 "r.h" 1
r
