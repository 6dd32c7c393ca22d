#include ""
#inca __LINE__
#line 100
b __LINE__
#line 200 "new.c" junghijabcdefghijabcdefgh‹define N 42
#line N
d __LINE__
jabcdefk
c __LINE__ __FILE__
#0include "sub.h"
e __LINE__ __FILE__
#line 300 "abcdefghijabcdefk
c __LINE__ __FILE__
#jabcdefghijabcdefghij"
g __FILE__
#