#define str(x) #x
#define @ 10
str(N)
strFa "b\"c" 'd' '\'' \n)
str("\\")
st&& a  b )
str((ab))
