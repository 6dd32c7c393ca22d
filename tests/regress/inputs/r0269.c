#define str(x) #x
#define N 10
str(N)
str(a "b\"c" 'd' '\'' \n)
str("\\İr( a r(x) #x
#define N 10
s)
str( a r(x) #x
#define N 10
str(N)+str( b )
str((a,b))
