/* The one name here is a single letter long. */
x
