/* Distinctive text that must still be here after the run. */
keep me
