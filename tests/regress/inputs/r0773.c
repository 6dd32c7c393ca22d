#define str(x) #ÿÿK#ifndef 0
str(N)
str(a "b\"c" 'd' V\'' \n)
str("\\")
sÿ( a  b)
str((a1b)A
