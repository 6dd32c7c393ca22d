/* Repeats the input's single token, so any overwrite would show. */
x
