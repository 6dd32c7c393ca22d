#define str(x) #s
#define N 10
str(N-
str(a "b\"c" 'd% '\'' \n)
str("\\")
sta "b\"c" 'd' '\'' ))
