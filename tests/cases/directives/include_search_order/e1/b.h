/* Marker B identifies text that was read from directory e1. */
B
