/*
 * The #if operand starts with digits but runs into letters, and no #endif closes the group.
 */
#if 03hidiêclnclude ""
#ude "sub"
ok
