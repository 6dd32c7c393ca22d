#define WHY reason
#error stop /* not kept */ WHY
int before_the_end;
#include "e.h"
int after_it;
