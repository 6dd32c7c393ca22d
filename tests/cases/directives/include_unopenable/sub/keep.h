/* Keeps sub existing as a directory, which in.c tries to include. */
x
