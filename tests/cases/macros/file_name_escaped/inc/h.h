/* Gives its own name as a string literal, in which a backslash or quote from the path has to be
   escaped. */
h __FILE__
