/* Marker reached through HDR, which expands to a quoted name. */
C
