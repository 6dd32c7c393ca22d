"ab" "cd
'q
"sp\
lit"
"end