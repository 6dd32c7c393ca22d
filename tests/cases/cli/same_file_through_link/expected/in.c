/* Equals the input text, so writing through to it would show. */
keep me
