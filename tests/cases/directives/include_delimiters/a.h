/* Marker for the header that in.c names directly in quotes. */
A
