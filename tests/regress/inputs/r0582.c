#include ""
#inca __h_
#c" junkc __LINE__ __FILE__
#define N 42
#line N
d __LINE__
#include "sub.h"
e __LINE__ __FILE__
#line 3fghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghij"
g __FILE__
#