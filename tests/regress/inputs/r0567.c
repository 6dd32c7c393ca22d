 ""
#include*/sub"
o#include ""
#include*/sub"
ok
