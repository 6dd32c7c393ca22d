#define str(x) #x
#define N 10
str(N)~str(a	"b\"c" 'd' str(a	"b\"c"("\\")
str( a  b )
Ztr((a,b))
