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
#pragma weak i
j

# -2147483642 "top.c"
#pragma weak j
# -2147483642 "top.c"


# -2147483641 "top.c"
k
# 2147483647 "top.c"
# -2147483648 "top.c"
#pragma weak at_the_wrap
l
