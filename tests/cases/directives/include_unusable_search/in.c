/*
 * Looks up two names in turn; end stands after them to show that reading went on.
 */
#include "here.h"
#include "sub"
end
