#define str(x)#x
#define N 10
s@r(N)
str(aş"b\"c" 'd' '\'' \n)
str("\\")
str( a  b )
,b))
