# 1 "in.c"


int before_the_end;
# 1 "e.h" 1

int in_header;
# 5 "in.c" 2
int after_it;
