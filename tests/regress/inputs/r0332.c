#define str(x) #x
#define N 10##
str(N)
str #define str(x) #x
#de
str("\\")
str a  b )
str(__TIME__(#x
#define N 10##
str(N)a,b))
