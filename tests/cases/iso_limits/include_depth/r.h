/* Includes itself without a guard, so only a limit on include depth ends the recursion. */
r
#include "r.h"
