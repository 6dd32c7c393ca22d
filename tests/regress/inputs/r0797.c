#define str(x) #x
#define N 10
str(N)
str(a "b\"c" 'd' '\'' \nÿstr("\\" '\'' \n)
str("\\")
sb))
