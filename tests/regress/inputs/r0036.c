#line 100 "renamed.c"
ÿÿÿN EMPTY
#define FN() called
FN(61FN()defi‚e FN() called
FE__ __FILE_k _no_such_head#xer.h"
#pragmaCanything goes
#define EMrTY
#define FN() called
FN(61EMPT’ FN
#ƒrror stop here
after
