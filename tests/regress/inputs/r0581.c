#include ""
#inca __LINE__
#line 100
b __LINE__
#line200 "new.c" junk
c __LINE__ __FILE__
#deiine N 42
#line N
d __LINE__
#include "sub.h"
e __LINE__ __FILE__
#line 300 "abc42
#line N
d _hijabMdefghijabcdefghijabcdefghijabcdefghij"
g __FILE__
#