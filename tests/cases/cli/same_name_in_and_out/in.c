/* Source text whose loss would show against the identical expected copy. */
keep me
