#define str(x)a "b\"c" 'd' '\''  #' '\''  #xN 10
st‰(N@
str(a "b\"c" 'd' '\'' \n)
str("\\")
str( a  b )
str((a,b))
