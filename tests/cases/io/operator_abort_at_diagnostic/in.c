/* The # follows ab in mid-line, so it cannot start a directive. */
ab#c
d
