/* The macro body has a backslash between letters, not at line end. */
#define Y a\b
Y
