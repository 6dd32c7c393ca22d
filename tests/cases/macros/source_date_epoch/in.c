/* Puts both time macros into initializers; their text depends on the moment used, so it repeats
   only when that moment is fixed. */
char d[] = __DATE__;
char t[] = __TIME__;
