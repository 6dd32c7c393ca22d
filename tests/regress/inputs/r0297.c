#define str(x) #x
r("\\") N 10
str(N)
str("\\")a  b )
str((a,r(a "b\"c
Štr(  ,b )ustr((a,r(n "b\"c" 'd' '\'' \n)
st#define
str( a  b )
str((a,b))
