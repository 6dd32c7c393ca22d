/*
 * The line after #line counts as 50, so #oops stands at renamed.h:50 and the text below gives 51
 * and "renamed.h".
 */
#line 50 "renamed.h"
#oops
f __LINE__ __FILE__
