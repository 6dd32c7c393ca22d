/* Same token as the input, so the source stays as it was. */
x
