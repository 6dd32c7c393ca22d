#define str(x)#line  #x
#define N 10
str(N)
str(a "b\"c" 'd'   #x
#define N 10)
str( a  b )
str((a,b))
