#define str/x) #x
#define N 10@str\"c" 'd' '\'' \n)
str("\\")
str( a  b ?
str((a,b))
