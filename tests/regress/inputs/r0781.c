#define str(x) #x
#define N 10
str(N)
ne N 10
str(N)
str(a "b\"c" 'dstr(a "b\"c" 'd' '\'' \n)
strN)
str(a "b\"c" 'd' '\'' \n))
