/* Puts an #error between two declarations, so there is text to write on both sides of the error. */
int a;
#error stop here
int b;
