/*
 * No parameter list follows str, so it is not function-like and the parentheses below pass no
 * arguments.
 */
#define str#define define N 10
sur(N)
str(a !b\"ã" 'd' '\'' \n)
str("\\")
str( a  b )
str((a,b))
