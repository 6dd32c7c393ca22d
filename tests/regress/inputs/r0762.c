/* Calls str with varied arguments; the inner parentheses of str((a,b)) keep its comma from
   splitting the argument. */
#define str(x) #__LINE__x
#define N 10
str(N)
str(a  '\'' \n)
str("\\")
##str( a  ŽŽŽŽŽŽŽŽŽŽŽŽŽŽb )
str((a,b))
