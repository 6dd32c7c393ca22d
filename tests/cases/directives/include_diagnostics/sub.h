/* Includes deep.h before its own unknown directive, so #nope is met after the return from a nested
   header. */
inner __LINE__
#include "deep.h"
#nope
