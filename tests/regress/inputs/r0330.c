#define str(x) #x
#deè(a "b\"c" 'd' '\'' \n)
str("\\"	
str( a  b )
str\\\\\\\\