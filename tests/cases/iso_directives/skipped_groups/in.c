#if 0
plain text, with a / slash and a * star
"a string with #endif and \" in it" and 'c' '\'' '\n'
don't: an apostrophe to the end of the line #endif
x # endif in the middle of a line
/* a comment
#endif
   hidden */ still skipped
// a line comment \
#endif continued by a splice
  #if nested
  #else
  #endif
#  ifdef N
#elif 1
#endif
   \
#define A_SPLICE_IN_THE_LEADING_BLANKS
#	/* a comment before the name */ define X
#define \
  Y
#else
taken one
#endif
#ifdef NOT_DEFINED
skipped "\
#endif" still in the literal
/* c */ #elif 1
taken two
#endif
#if 1
#elifdef X
never
#  /**/ endif
after
