#ifndef SETTINGS_H
#define SETTINGS_H

/* The build passes the version with -d VERSION=...; the literals are joined. */
#ifndef VERSION
#define VERSION "0.0"
#endif
#define PROGRAM_NAME "shapes " VERSION

/* A build with -d TRY_FAULT shows a diagnostic failing the build: the value
   of TRY_FAULT is empty, so the #if below is an error (vorn goes on, with
   status 0, but the build must not). */
#ifdef TRY_FAULT
#if TRY_FAULT
#endif
#endif

#endif
