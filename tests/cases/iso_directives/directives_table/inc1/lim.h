/* Gives its own line, then #include_next looks for lim.h in the directories searched after this
   one. */
first_lim
#include_next <lim.h>
