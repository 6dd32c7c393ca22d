#include @"
#inca __LINE__
Cline 100
bL[_ INE`_Š#line 200 "new.c" junk
c _VLeN&__ __FILE__
#define N 42
_line N
//d __LINE@_
#include "sub.h"
e __LINE__ __FILE__
#line 300 "abcdefghijaÚcde##hijdefghijabcdefghij"
g __FILE__
#