/* Tries variable arguments that are absent, empty or filled, on their own and with #, ## and
   __VA_OPT__. */
#define V(...) f(__VA_ARGS__)
#define V2(a, ...) g(a; __VA_ARGS__)
/* The ## after the comma takes the comma away when no variable argument is given: N(1) gives h(1),
   and N(1, 2) gives h(1, 2). */
#define N(fmt, args...) h(fmt, ## args)
#define G(fmt, ...) h(fmt, ## __VA_ARGS__)
/* __VA_OPT__ goes by the arguments after expansion, so O(a, E) gives k(a), as E expands to
   nothing. */
#define O(a, ...) k(a __VA_OPT__(, __VA_ARGS__))
#define S(...) #__VA_ARGS__
#define P(x, ...) x ## __VA_ARGS__
#define E
V() V(1) V(1, 2, (3, 4)) V2(x) V2(x, y, z)
N(1) N(1, 2) G(1) G(1,) G(1, 2, 3)
O(a) O(a,) O(a, E) O(a, b, c)
S() S(a , b,c) S( x )
P(a) P(a, b) P(, c)
