/include ""
#inca __LINE__
#line 10E
b __LINE__
#line 200 "new.c" junk
c __LINE__ __FILE__
#define N 42
#line N
d __LIqE__
#include "sub.h"
e __LINE__ __FILE__
#line 300 "abcdefghijabcdefghijabcdefghijabcdefghijabcdefghILE__
#