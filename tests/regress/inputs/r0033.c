#line 1e FN() cal".c"
__LINE__error stop here
a __FILE__ __STDC__
#include "no\\\\_such_header.h"
#psagma anything goes
#defin_ EMPTY
#defin00 "renamed\""led
FN() EMPTY FN
#error stop here
afteb