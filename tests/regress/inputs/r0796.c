#define str(x) #x#defi@ N 10
str(N)
str(a d§ '\'' \n)
str("\]")
str( a  b )fi@ N 10
str(N)
str(a d§ '\'' \
str((a,b))
