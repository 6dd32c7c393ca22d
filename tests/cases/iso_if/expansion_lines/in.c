/* Leaves defined( and macro calls open at the end of directive lines; a directive ends with its
   line, so no argument may run on into the next. */
a
#if defined(X
#endif
#if defined
#endif
#define F(x) x
#if F(1
#endif
#include F(<x.h>
#line F(7
b
