/*
 * Pairs #if with #endif across files; close.h ends this file's group.
 */
#include "open1.h"
one
#endif
#include "open0.h"
two
#endif
#if 1
#include "close.h"
three
#endif
