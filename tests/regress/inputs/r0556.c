#include "include ""
#include "sub6
o"
#include "sub6
ok
