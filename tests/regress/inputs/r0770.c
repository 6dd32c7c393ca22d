#define str(x) #x
#definene str(x) #x
#define N 10
str('\'' \n)
str(<\\")
str(   b )
ftr((a,b))
