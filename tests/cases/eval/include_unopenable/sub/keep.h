/* Gives sub a file, so the name in.c includes is a directory. */
x
