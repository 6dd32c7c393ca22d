/*
 * Starts with #elif, #else and #endif that no #if precedes, then gives conditionals no valid name.
 */
#elif 1
#else
#endif
#ifdef
#ifndef 3
x
