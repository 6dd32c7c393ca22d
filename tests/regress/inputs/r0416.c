/* The result of ## is rescanned, so cat(ma,cro) forms macro and then becomes 5. */
#define cat(a,b) a ## b
#define macro 5
/* Operands of ## are not expanded first, so cat(v,one) gives vone and not v1. */
#define one 1
cat(x,1)
cat(x, y)
cat(ma,cro)
cat(v,one)
cat( p , q )
