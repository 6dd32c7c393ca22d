/* Takes the line count to 2147483647, the largest signed 32-bit value, and past it: after the
   first #line, b is on 2147483646 and c on the last one. */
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
#pragma weak i
j
_Pragma("weak j")
k
#line 2147483647

#pragma weak at_the_wrap
l
