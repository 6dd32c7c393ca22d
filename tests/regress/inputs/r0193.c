/* A lone # is a null directive, and the #undef names a macro never defined here. */
yogmafx
#
A B
#undef pen
