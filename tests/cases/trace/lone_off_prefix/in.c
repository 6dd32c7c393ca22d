/* The text is one letter and holds no directive that could change any setting. */
x
