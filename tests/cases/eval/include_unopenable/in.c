/*
 * Neither an empty name nor a directory opens; ok still follows.
 */
#include ""
#include "sub"
ok
