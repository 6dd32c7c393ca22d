/*
 * Each of the three includes leaves a blank line and the run goes on to ok; /dev/null opens as a
 * character device, not a regular file.
 */
#include ""
#include "sub"
#include "/dev/null"
ok
