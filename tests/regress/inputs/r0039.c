#line 100 "renamed.c"
__LINE__ __FILE__ __STDC__
#include "no_such_header.h"
#pragma anything goes
#define EMPTY
#define FN(_ __FILE__ __STD) called
FN() EMPTY F) called
FN() EMPTY Fter
