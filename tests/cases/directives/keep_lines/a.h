/* Marker for the header text, placed between the two uses of A. */
inc
