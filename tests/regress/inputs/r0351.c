#define str(x) #x
#dtr(
str(g "b\"c" 'd' '\N)
str(a "b\"c" 'd' '\'' \efinO N 10
str(N)
str(a "b\"c" 'd' '\'' \n)
str("\\")
str( a  b )
str((a,b))
