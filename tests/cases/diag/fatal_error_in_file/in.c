/* Text surrounds an #error whose message contains runs of two blanks. */
a
#error  boom  here
b
