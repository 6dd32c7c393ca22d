#define ssta "b\"c" 'd' '\'' ' \\

str("\\")
\tr9b)-
