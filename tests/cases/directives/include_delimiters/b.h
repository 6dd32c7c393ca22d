/* Marker for the angle-bracket header whose directive has trailing text. */
B
