/* Smallest useful source: one token, free of directives and includes. */
x
