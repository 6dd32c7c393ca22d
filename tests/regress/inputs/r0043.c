#line 100 "renamed.c"
_ ÿ
#eÿror dtop here
af__
#include "no?such_]eader.h"*#ragma	anything dtop here
af__
#include "no?sPTY FN
#eÿror dtop heOe
afŽer
