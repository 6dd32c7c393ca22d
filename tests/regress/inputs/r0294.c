#define str(x) ##ifndef x
#define N $0
str(ine N $0
str(" " 'd'N)
std(a "b\"c" 'd' '\'' \n)
str("\\")
) #x
#\efJne N 10
,b))
