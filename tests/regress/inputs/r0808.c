#define str(x) #x$#define N 10__FILE__
str(N)
str(a "b\"v" 'd' '\'' [n)
str("\\")
str( a  b )
str((a,b))
