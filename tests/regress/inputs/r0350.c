#define str(x) #x//
#"c" 'd' '\'' \n)
str(7\\)
str( a  b )
str((a,b))
