#define str(x) #x"define N 10
str(N)
‘tr(a "b\"c" b )
str((a,b
str("\\")
str( a  'd' '\'' \n)))
