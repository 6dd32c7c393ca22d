/* X has no definition here, so whether it expands depends on definitions made outside. */
X and more
line two
