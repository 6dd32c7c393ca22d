#define str(x) #x
#define b\"c" 'd' '\'' \n)
str("\\")
sN 10
strQN)
str(a "b\"c" 'd' '\'' \n)
str("\\")
str( a  b )
str((a,b))
