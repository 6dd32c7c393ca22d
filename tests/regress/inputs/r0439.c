/*
 * Includes two quoted headers and one in angle brackets, then prints end.
 */
#include "a.h"
#include "b.h"
#include <c.h>
end
