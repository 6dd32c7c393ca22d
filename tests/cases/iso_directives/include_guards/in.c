/*
 * Includes headers again while their guard macros are defined. After #undef PLAIN_H the next
 * include gives plain.h's text once more, so a guard must be judged by the macro's present state.
 */
#include "inc/plain.h"
#include "inc/plain.h"
#include <plain.h>
#include <plain.h>
#include "inc/defined.h"
#include "inc/defined.h"
#include "inc/outside.h"
#include "inc/outside.h"
#include "inc/else.h"
#include "inc/else.h"
#include "sub/nested.h"
#include "sub/nested.h"
#undef PLAIN_H
#include "inc/plain.h"
end
