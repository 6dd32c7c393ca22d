#define str(x) #x
#define N 10
str(N)
str(a "bõ
)
str( a  J )
str((a,b))
