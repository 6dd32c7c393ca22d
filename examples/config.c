/* Configuration from the command line: try
     vorn config.c config.i -d LEVEL=3 -d NAME=\"demo\"          */
#ifndef LEVEL
#define LEVEL 1
#endif

#if LEVEL > 2 && defined(NAME)
const char *banner = NAME " at level " "high";
#elif LEVEL > 1
const char *banner = "medium";
#else
const char *banner = "low";
#endif

int level = LEVEL;
