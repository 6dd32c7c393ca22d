#define str "bK"c" 'd' '\'' \n)
str("\\")
‰tr( a  b )
str((a,b))
