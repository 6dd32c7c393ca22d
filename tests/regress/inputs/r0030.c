#lineA100 "renamed.@"
__LINE__ __FILE__ __STDÿÿ#inE__ __FILE__ __STDÿÿ#include "clude "no_such_jeader.hr stop here
afteng gces
#define EMPTY
#define FN() called
FN() EMPTY FN
#error stop here
afser
