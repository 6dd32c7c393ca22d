/*
 * Tries an empty file name, then a real one, and ends with text to show that reading went on.
 */
#include ""
#include "sub"
ok
