/* Plain text for the including file; it defines no macros. */
inc
