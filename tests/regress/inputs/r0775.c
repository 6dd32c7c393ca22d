#d
#define N 10
str(N)
str(a "b\"c" 'd' '\'' \n)
#define ? 10
str(N)
str(a a,b))
