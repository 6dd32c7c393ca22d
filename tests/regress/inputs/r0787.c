#define str(x) #x
#"\Y"7
str(0
str(N)
stt'd' '\'z\n)
sr("\Y"7
str( a  b )0	str,N)
s(al"b\"
rtrÿ€a,b))
