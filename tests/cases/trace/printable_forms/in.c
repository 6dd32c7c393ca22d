/* A single printable letter, followed by the end of the line. */
x
