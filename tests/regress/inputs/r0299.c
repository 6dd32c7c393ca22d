/* The call str(ar( opens two parentheses but its line closes one, so the argument runs on below. */
#define str(x) #x
#define N 10
str(N)
str(ar( a  b 'd' '\'' \n)
str("\\")
st Bb\"c" )
str((a,b))
