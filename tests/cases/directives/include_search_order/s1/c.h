/* Marker C identifies text that was read from directory s1. */
C
