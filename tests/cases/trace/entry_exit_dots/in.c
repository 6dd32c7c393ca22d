/* M has no definition here, so any expansion of it comes from outside. */
ab M
