/*
 * Starts a chain of twenty nested headers; end follows their unwinding.
 */
#include "n01.h"
end
