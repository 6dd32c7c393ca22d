/* A one-token source with no directives and no macro definitions. */
x
