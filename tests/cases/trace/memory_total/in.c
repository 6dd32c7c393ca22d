/* The input defines no macros, so it adds none to any table. */
x
