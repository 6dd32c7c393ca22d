#define NNNNNNNHNNNNNNNNNNN 10
str(N 
str(þÿ"b\"c" 'd'0'\'' \n)
str("\\tr( a  b )
str((a,b))
