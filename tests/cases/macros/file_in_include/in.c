/* Prints the file name before and after two includes, so the last line shows whether name and line
   number are restored. */
__FILE__
#include "sub.h"
#include "deep.h"
__LINE__ __FILE__
