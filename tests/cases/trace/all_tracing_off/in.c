/* One name and no directives, so the input itself asks for almost no work. */
x
