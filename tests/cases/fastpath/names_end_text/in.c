/* A name that ends a rescan text is read whole when the character saved
   behind the text comes next as it stands; a carriage return, a backslash
   or a read-ahead behind it leaves the name to be read byte by byte.  The
   output and the counts are the same either way. */
#define K0 zero
#define K1 K0
#define K2 K1
#define F(x) [x]
#define G F
#define H(x) x K2
K2;
K2 K1
K2
(K2)+K2-K1
G(K2) H(K1)H(G)(K2)
x = K2\
y;
K2\

K2\z
a K2/**/K1//c
K2
K2
K1 
K2