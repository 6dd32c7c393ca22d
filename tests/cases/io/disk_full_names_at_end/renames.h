/*
 * Renames itself, so F here gives "header_renamed.h"; the macro outlives the header and serves
 * in.c too.
 */
#line 5 "header_renamed.h"
#define F __FILE__
in header F
