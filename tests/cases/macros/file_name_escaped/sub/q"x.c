a __FILE__
#include "inc\h.h"
#line 10 a\b"c
b __FILE__
#line 20 "x\"y\\z"
c __FILE__
#include "inc/h.h"
d __FILE__
#line 30 "012345678901234567890123456789012345678901234567\\"
e __FILE__
