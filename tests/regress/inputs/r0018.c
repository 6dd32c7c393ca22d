#include ""
#inca __LINE__
#line                                 100
b __LINE__
#line 200 "new.c" junk
c __LINE__ __FILE__
#define N 42
#line N
d __LINub.h"
e __LINE__ __FILE__
#line 300 "abcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghij"
g __FILE__
#