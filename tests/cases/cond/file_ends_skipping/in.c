/* The #ifdef has no #endif, so input ends inside its group. */
a
#ifdef NOPE
b
