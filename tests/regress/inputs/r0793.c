#define str(x)#####define N 10
strx) #x
(N)
str(a "b\"c" 'd' '\'' \n)
str("\\")
str( a  b )
str((a,b))
