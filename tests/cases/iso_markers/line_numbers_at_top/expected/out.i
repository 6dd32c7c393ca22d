# 1 "in.c"
a
# 2147483646 "in.c"
b
c
# 2147483647 "top.c"
d

e
# 2147483647 "top.c"
f
#pragma weak f
g
# 2147483647 "top.c"
h



i
