/* A small tour: macros with arguments, # and ##, conditionals and the
   joining of adjacent string literals. */
#define SQ(x)     ((x) * (x))
#define STR(x)    #x
#define CAT(a, b) a ## b
#define GREETING  "Hello, " "world"

#ifdef __STDC__
int CAT(answer, _1) = SQ(6) + 6;
#else
int no_standard;
#endif

const char *msg = GREETING "!";
const char *how = STR(SQ(2));   /* the argument is expanded first */
int line = __LINE__;
