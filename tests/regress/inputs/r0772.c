#define str0(x) #x
#defstr("\\")
str( a  b )
str("' \n)
ne N 10
str(N)
str(a "b\"c(a "b\"c(a,b))
