# 1 "in.c"
# 9 "in.c"
f() f(1) f(1, 2, (3, 4)) g(x; ) g(x; y, z)
h(1) h(1, 2) h(1) h(1,) h(1, 2, 3)
k(a ) k(a ) k(a ) k(a , b, c)
"" "a , b,c" "x"
a ab c
