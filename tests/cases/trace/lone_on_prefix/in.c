/* Just one letter of text, the least that still yields a line. */
x
