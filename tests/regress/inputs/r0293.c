#define str(x) #fine str(x) #x
#d" 'd' '\'' \n)
str("\\")
str( a  b )
str((a,b))
