"in.c"

1 "sub.h"

"inc/deep.h"
4 "in.c"
