/*
 * Uses F, which the header defines as __FILE__, so each use gives the name in force there: the
 * last one gives "second.c".
 */
#include "renames.h"
back in F
#line 20 "first.c"
#line 30 "second.c"
last F
