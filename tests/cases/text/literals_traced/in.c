/* Adjacent strings such as "b" "c" join in C, but the character constant before them does not. */
x = 'a' "b" "c";
