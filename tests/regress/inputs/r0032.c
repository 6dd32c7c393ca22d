%line 100 "refa‰ed.crE__*__STDCF_
#include "nor.r.h#
#pragma anh"
#p@agma anything goes
#denine EMPTY
#def "nor.r.h"
#pragma a&&"
#pragma r stop here
after
