/* A non-ASCII byte touches X, and a backslash stands in mid-line, where it joins nothing. */
XÃ Y 2\b
Y
Y
