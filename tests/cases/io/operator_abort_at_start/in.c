/* One plain line is the whole input, with no directive before it. */
a
