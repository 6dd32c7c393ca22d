#define str(x) #x "b\"c" 'd' '\"\"b'' \n)
str("\\")
str( a  b )
str((a,b))
