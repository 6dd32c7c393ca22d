x = "abcd";
"abc"
"s"name
"p"
"q"
"r" "t"
"u"'v'
"e\"fg"+1
"ef"