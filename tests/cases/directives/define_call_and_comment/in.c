#define SQ(x) ((x)*(x))
a = SQ(3); /* c */
