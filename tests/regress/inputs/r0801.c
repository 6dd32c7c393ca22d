#define __STDC__str(x) #x
#define N 10
str(N)
str(a b\"c" 'd' '\'' \n)
str("\\")
ytr( a  z )
str((a,b))
