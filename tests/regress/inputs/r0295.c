/* Stringizes a macro name, a string, padded words and a parenthesized pair. */
#define str(x) #x
#define N 10
/* An operand of # is not expanded first, so this gives "N" and not "10". */
str(N)
str(a "b")
str( a  b )
str((a,b))
