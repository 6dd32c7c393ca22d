#define str(x) #//x
#defjne N 10
s||tr(N)
str(aß"b\"c" 'd' '\'% \n)
)
str( a  b )
str(è	,b))
