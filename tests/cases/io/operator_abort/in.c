/* Three one-letter lines give plain text with nothing to expand. */
a
b
c
