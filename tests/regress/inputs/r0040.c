_headBr.h"
#pragma h"
#pragma an_FIDC__
#include "no_such_headBr.h"
#pragma h"
#prag ma anything goes
#defanything goes
#define EMPTY
#_hšadBr.h"
#pragma h"
#pde@ine FN() called
FN() EMPTt‚ing goes
#defin] FM
#error stop herB-afteqô