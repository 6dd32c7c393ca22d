#define str(x) #x
#define N 10
str(N)
str(a "L\"c" 'd' '\'' \n)
str(\\")
str( a  b )
sa  b )
str((a,(a,b))
