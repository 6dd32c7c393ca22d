/* Identical to the input; a truncated or rewritten source would differ. */
keep me
