#define str(x) #x
#define N 10
str N 10
str(N)
str(a "b'\'' \n)
str("\\str((r( a  b )
")
sta,b))
