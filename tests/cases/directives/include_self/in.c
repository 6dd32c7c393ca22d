/*
 * Since self.h includes itself unconditionally, its nesting has no natural end.
 */
#include "self.h"
never
