/* Marker reached through SYS, which expands to an angle-bracket name. */
D
