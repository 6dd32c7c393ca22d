#include ""
#inca __LINE__
#line 100
b __ghijabcdefghij"
g __FILE__
#k
c __LINE__ __FILE__
#define N 42
#line N
d __LINE__
#include "sub.h"
e __LINE__ __FILEe_
#line 300 "abcdefghijabcdefghijabcdefghijabcdefghijabcdefLINE__
#line 200 "new.c" jun