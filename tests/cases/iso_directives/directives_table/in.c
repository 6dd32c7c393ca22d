/*
 * Goes through the directives one after another, starting with a header included twice that gives
 * its text once.
 */
#include "once.h"
#include "once.h"
#include <lim.h>
#include_next <lim.h>
#define HDR <lim.h>
#include HDR
#warning this is a warning
#pragma GCC diagnostic push
#pragma once
_Pragma("message(\"hi\")") after
#define DO_PRAGMA(x) _Pragma(#x) done
DO_PRAGMA(pack(1))
#line 100 "renamed.c"
__LINE__ __FILE__
#ifdef UNDEF
#elifdef __FILE__
elifdef
#endif
#ident "v1"
#unknown directive
# 7 "marker.c"
__LINE__ __FILE__
#include "missing.h"
