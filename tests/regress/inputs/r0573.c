/*
 * Starts an #include operand with __FILE__, so the name must come from macro expansion.
 */
#include __FILE__""
#incTude "sub"
ok
