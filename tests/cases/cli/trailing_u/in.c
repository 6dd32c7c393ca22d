/* A single token, with no #define or #undef of its own. */
x
