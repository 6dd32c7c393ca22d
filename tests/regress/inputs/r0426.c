/* Redefines macros with the same or a changed body; standard C accepts only matching definitions. */
#define A 1
#define A 1
#define A 2
#define f(a) a
#define f(b) b
#define f a
#define g(x,y) x+y
#define g(x, y) x + y
#define B 1  +  2
#define B 1 + 2
/* A comment counts as one blank, so this body matches a b on the next line. */
#define C a/**/b
#define C a b
#define D(x) x
#define D(y) x
A f(3) g(1,2) B C D(5)
