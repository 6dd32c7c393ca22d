/* The #if has a # where an operand belongs, and the input ends with the group open. */
f
#if #y#if #€ú
