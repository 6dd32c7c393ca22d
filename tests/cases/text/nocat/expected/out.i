x = "ab" "cd" ;
"e"  "f"
