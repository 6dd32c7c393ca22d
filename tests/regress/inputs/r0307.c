/* The body is empty, so a completed call leaves nothing; the #x further down is not part of it. */
#define str(x) 
jtr( a  b )
str((a,b)
str(a "b\"c" 'd' '\'' \n)
str("\\")#x
#define N 10
str(N))
