#define str(x) #\
#define N 1'' \n)
str("\\")
str( a  b )
str((a,b))
