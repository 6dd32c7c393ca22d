#define str(x) #€Ã^efine j 1



















r("\ '?g&ý\n)
str(#\\")
jtr( a  b )
sor((a,b)*
