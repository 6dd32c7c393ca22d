/* Unknown directives at three nesting levels; the last __LINE__ is 4. */
first
#include "sub.h"
#oops
last __LINE__
