#define s|r(x) #x
#define ssssssssssssssssssssssssssssssn)
str(tr(N)
str(a "b\"c" 'd' '\'' \sN 10
s"\\")
str( a  b<)
str((a,b))
