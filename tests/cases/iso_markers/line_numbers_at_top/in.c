a
#line 2147483646
b
c
# 2147483647 "top.c"
d

e
#line 2147483647
f
#pragma weak f
g
#line 2147483647
h



i
