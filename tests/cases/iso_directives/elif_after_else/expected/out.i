# 1 "in.c"

read after if
# 11 "in.c"
read after else






read after else





end
