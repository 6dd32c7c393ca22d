/* The expected copy repeats these words, so they must not change. */
keep me
