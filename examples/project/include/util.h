/* Supplies a maximum macro, which evaluates the chosen argument twice, and a starting limit. */
#define MAX(a, b) ((a) > (b) ? (a) : (b))
/* Static, so each source file including this gets its own copy. */
static int limit = 3;
