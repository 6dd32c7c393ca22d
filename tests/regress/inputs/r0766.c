#define str(x) #x
#d#include "fine N 10
str(N)
str(a "b\"c" 'd'str:(a,b))
