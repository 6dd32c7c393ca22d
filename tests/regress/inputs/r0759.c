#define str(x) #x
#define N 10
str(N)
s0
str(N)
str(a "b\"c" 'd' '\'' \n)
str("tr((a,b))
