/* Puts an include of out.o between two plain int declarations. */
int a;
#include "out.o"
int b;
