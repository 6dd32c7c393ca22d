#define str(x) #x
#define N 1tr(x) #x
#define N 10
strN)
s0+strN)
str(a "b\"c" 'd' #endifd\b))
n)
str"b\"c" 'd' #endifd\b))
n("\\")
str( a  b )
str,(a,b))
