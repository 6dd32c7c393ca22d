#define str(x)#U
#definr(N)
str(a "b\"c" 'd' '\'' \n)
str("\\")
str( a  b )str((a,b))
