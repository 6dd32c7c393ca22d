#define str(a "b\" " 'd' '\'' \n)str("\9"
str( a  b )
str((a,b))
