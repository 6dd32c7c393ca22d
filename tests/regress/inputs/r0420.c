/*
 * Mixes malformed #define lines, such as one with no name, with valid ones, then uses several of
 * them.
 */
#define
#define 3x
#define f(a,) a
#define g( ) x
#define h(1) x
#define X # 1
#define bs a\b
#define h2(x) #y
#define k(a b) [a|b]
#define s(x) a # x
/* The blank before the parenthesis makes o a macro without parameters, whose body is (x). */
#define o (x)
#define z() zz
#define E
k(1,2)
s(q)
o z() [E] bs h2(9)
f g h
