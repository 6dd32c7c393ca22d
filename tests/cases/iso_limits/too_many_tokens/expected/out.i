# 1 "in.c"




before
