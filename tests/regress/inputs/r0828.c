/*
 * Names two directories and two devices as includes, then plain text.
 */
#include "/"
#include "."
#include "/dev/null"
#include </dev/zero>
ok
