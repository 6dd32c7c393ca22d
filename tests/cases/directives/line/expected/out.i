a 1
b 100
c 200 "new.c"
d 42

f 51 "renamed.h"
e 44 "new.c"
g "abcdefghijabcdefghijabcdefghijabcdefghijabcdefghi"
h 0
