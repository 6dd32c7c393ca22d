
"envinc/a.h"

"sinc/b.h"

"sub\\c.h"
"in.c"
