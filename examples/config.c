/* Configuration from the command line: try
     vorn config.c config.i -d LEVEL=3 -d NAME=\"demo\"
   and, for a fatal error, -d LEVEL=10.                            */
#ifndef LEVEL
#define LEVEL 1
#endif
#if LEVEL > 9
#error LEVEL must be at most 9
#endif

#if LEVEL > 2 && defined(NAME)
const char *banner = NAME " at level " "high";
#elif LEVEL > 1
const char *banner = "medium";
#else
const char *banner = "low";
#endif

int level = LEVEL;
