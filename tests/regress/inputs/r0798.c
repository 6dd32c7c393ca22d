#define str(x) __FILE__#x
#defineN 10
str(N)
str(a "b\"c"½'d' '\'' \n)
str("\a,b))
