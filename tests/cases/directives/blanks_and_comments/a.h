/* Marker text that shows where the header's content lands in the output. */
inc
