/*
 * Names headers plainly and with a backslash, then shows its own name.
 */
#include "a.h"
#include "b.h"
#include "sub\c.h"
/* Back in the outer file, __FILE__ names this source again. */
__FILE__
