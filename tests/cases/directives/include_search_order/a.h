/* Marker from the case's top directory, distinct from B and C. */
A
