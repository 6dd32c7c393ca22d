/* Each directive's name, and names of the same lengths that are none, in a
   skipped group (where only the conditionals count) and in a live one. */
#if 0
#if
#endif
#ifdef X
#endif
#ifndef X
#elif 1
#elifdef X
#elifndef X
#else
#endif
#define D
#undef D
#include "none.h"
#include_next "none.h"
#import "none.h"
#line 5
#error skipped
#warning skipped
#pragma skipped
#ident "skipped"
#sccs "skipped"
#iff 1
#elsf
#endiff
#ifdex X
#ifndex X
#elifdex X
#elifndex X
#include_nexx
#else
kept_else
#endif
#ifdef UNDEFINED
#elifndef UNDEFINED
kept_elifndef
#endif
#ifndef UNDEFINED
kept_ifndef
#elifdef UNDEFINED
#endif
#define LEN6 1
#if LEN6
kept_define
#endif
#undef LEN6
#ifdef LEN6
#else
kept_undef
#endif
#ident "live"
#sccs "live"
#line 100
#elsf
#iff
#endiff
#defint
#pragmx
after
