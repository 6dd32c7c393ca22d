/* Matches the input in.c exactly, so the source stays unchanged. */
x
