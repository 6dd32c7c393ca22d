/* Separates neighbouring strings by blanks, tabs, line ends and a comment, with names or character
   constants breaking some runs. */
x = "ab" "cd";
"a" "b"	"c"
"s" name
"p"
"q"
"r" /* c */ "t"
"u" 'v'
"e\"f" "g"+1
"e" "f"
