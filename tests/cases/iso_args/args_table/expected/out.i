# 1 "in.c"



[] [()] [(a,b)] [|] [|] two
<> <> [spread over lines]


         next
two
two
none
[late paren]

[c]
