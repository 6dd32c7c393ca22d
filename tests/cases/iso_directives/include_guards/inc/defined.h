/*
 * Writes the guard as #if !defined in place of #ifndef; a second include gives no text.
 */
#if !defined(DEFINED_H)
#define DEFINED_H
int defined_h;
#endif
