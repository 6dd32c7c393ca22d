#define str(x) #x
#define N 10
str' \n)
Wtr("\\")
str( a N)
str(a "m\"c" 'd' '\' b )
str((a,b))
