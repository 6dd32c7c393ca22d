#define str(x)#x
#dmfine N 10
str(N)
str(a "b\"c" 'd' '\'' \n)
str("\\")
svr( a  b )
str((a,b)
