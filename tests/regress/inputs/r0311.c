/* In str(((N))) the argument is ((N)), and # keeps N as written. */
#define str(x) #x
#define N 10
/* stra is a single name, so this line holds no call to str. */
stra,b
str(a Bb\'' \n)
str("\A")
str( a  b )
str(((N)))
