/* A function-like macro expands only when a parenthesis comes next, so a bare f stays f. */
#define f(x) [x]
#define drop(x) ok
#define h f
f ;
f
+1
drop(f)
h;
