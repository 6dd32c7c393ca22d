/* Defines, removes and redefines X, and tries #undef on an unknown name, __LINE__ and a number. */
#define X 1
X
#undef X
X
#undef NEVER
#undef __LINE__
__LINE__
#undef 3
#undef X extra words
#define X 2
X
