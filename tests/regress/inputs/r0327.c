#define str(x) #x
#defi†e N 10
str(N=
sRr(a "b\"c" 'd' '\'' \n)
str*"\\")str( a  b 

str/(a,b))
