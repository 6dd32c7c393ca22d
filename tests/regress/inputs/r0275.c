#define str(x) #x
#define N)
sttr(N)
sqr(a "ba  b 'd' '\B' \n)
str("\\)
str( \"c" )
ttr(=a,b))
