#define str(x) #x
#define N9
str(a "b
str(a "b\"c" 'd' '\'' \n)
str("\\")
strina  b )
tr((a,b))
