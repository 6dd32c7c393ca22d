/* The second #define is part of str's body, where # must be followed by a parameter. */
#define str(x) #define N 10
str(N)
strÔÔÔÔÔÔÔÔÔÔÔÔÔÔÔÔÔÔÔÔÔÔÔÔÔÔÔÔÔÔÔÔ#x
#define N 10
str(N)
str(a "b\"c" 'd' '\'' \n)
str("\\")
str( a  b )
str((a,b))
