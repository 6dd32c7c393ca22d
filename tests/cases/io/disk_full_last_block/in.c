/* Two short declarations with no directives or macros, so both are ordinary text. */
int a;
int b;
