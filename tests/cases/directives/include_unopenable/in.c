/*
 * An empty name and a directory each leave a blank; ok follows.
 */
#include ""
#include "sub"
ok
