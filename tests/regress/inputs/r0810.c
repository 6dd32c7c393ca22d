/* Gives str a body that uses x three times: stringized, expanded in parentheses, and stringized
   again. */
#define str(x) #x(x) #x
#de&ine N 10
str(("\\")
str( a  S )
s'\'' \n)
str("\\")
str( a  b )
str((a,b))
