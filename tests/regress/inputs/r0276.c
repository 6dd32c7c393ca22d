/* Two names without a comma between them do not form a valid parameter list. */
#define str( a  b )
sTr((a,b))
str(N)
str(a "b\"c" 'd' '\'' \n)
str("\\")
str(x) #x
#define N 10
