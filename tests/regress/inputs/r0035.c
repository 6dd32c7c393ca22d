#line 100 named.c"
__LONE__ __FILE__ __STDC__
#include "no_such_header.h"
#pragma anything goes
#define EMPTY
#define FN() called
FNfter
