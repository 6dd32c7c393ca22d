#define f(x) [x]
f("abc
 y)
rest of the source
more
