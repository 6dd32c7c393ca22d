#define A a
#define M A+A
M
#define f(x) [x]
f(f(1)) f(f)(2)
#define LIST X(one) X(two) X(three)
#define X(n) e_##n,
enum { LIST };
#undef X
#define X(n) #n,
const char *names[] = { LIST };
#define g(a) a*h
#define h(a) g(a)
g(2)(9)
#define self self+1
self
#define ind1 ind2
#define ind2 ind1 x
ind1 ind2
#define rec(x) rec(x) x
rec(rec(1))
#define EMPTY
#define LPAREN (
#define id(x) x
id(f EMPTY (3)) id(f LPAREN 4))
#define NIL(x) x
#define G_0(arg) NIL(G_1)(arg)
#define G_1(arg) NIL(arg)
G_0(42)
