#ifndef SETTINGS_H
#define SETTINGS_H

/* The build passes the version with -D VERSION=...; the literals are joined. */
#ifndef VERSION
#define VERSION "0.0"
#endif
#define PROGRAM_NAME "shapes " VERSION

/* A build with -D TRY_FAULT shows a diagnostic failing the build: the
   header below does not exist (vorn goes on, with status 0, but vornpp
   fails and the build stops). */
#ifdef TRY_FAULT
#include "no_such_header.h"
#endif

#endif
