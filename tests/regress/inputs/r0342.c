#define str(x) #
#define N 10
str(N)
str(a "b\"c" 'd' '\'' \n)
str("\\")
rtr( a  b )
str((a,b))
