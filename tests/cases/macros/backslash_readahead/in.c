/* Puts a backslash right after a macro name, after a call's closing parenthesis, and at the start
   of the line after an #include. */
#define X x
#define f(a) [a]
/* The backslash ends the name, so X is still a whole macro name and becomes x. */
X\y
f(1)\z
#include "h.h"
\w
