#define str(x) #x#define N 1sssssssssssssssssssssssssssss0	str(N)
str(a "b\"c" 'd' '\'' \ #x#define N 10
str(N)n)
str("\\")
str( a  b )
str((a,b))
