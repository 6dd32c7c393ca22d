/*
 * Near misses of directive names: wrong case, cut short or lengthened.
 */
#DEFINE X 1
#def X 1
#includes "a.h"
#Include "a.h"
#ifdefs X
#elsee
x
