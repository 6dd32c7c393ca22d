/*
 * Expected output has a.h's from195, then a blank for b.h.
 */
#include "a.h"
end
#include "b.h"
last
