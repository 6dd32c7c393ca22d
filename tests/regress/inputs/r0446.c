/* A macro is not expanded again inside its own expansion, so X gives X+1 and stops. */
#define X X+1
#define A a
#define M A+A
#define B b
#define N A+B
/* g becomes f, which then takes the parenthesis after it, so g(1) gives [1]. */
#define g f
#define f(x) [x]
X
M
N
g(1)
f(f(2))
A A
