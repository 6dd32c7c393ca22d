/* One line of text without directives, quotes or comments. */
x
