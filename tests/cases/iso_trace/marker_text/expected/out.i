# 1 "in.c"
int a;
# 11 "in.c"
int b;
