#define f(x) [x]
a
b
c
f(1,
2
