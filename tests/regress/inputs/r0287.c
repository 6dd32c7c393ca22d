/* Gives a stringizing macro a bare name, nested parentheses and quotes that do not pair up. */
#define str(x) #x
#define N 10
/* The next token is another str and not a parenthesis, so this one is no call. */
str
str((r(a "b\"c" 'd' '\ "b\"c" 'd' ''' \n)
str("\\")
str( a  b )(N)
sta,b))
