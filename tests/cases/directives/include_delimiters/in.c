/*
 * Covers quoted, angle-bracket and macro-made header names, plus trailing junk.
 */
#include "a.h"
x
#include <b.h> junk
#define HDR "c.h"
#define SYS <d.h>
#include HDR
#include SYS
y
