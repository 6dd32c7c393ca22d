# 1 "in.c"
# 1 "inc/plain.h" 1



int plain;
# 2 "in.c" 2

# 1 "inc/plain.h" 1
# 4 "in.c" 2

# 1 "inc/defined.h" 1


int defined_h;
# 6 "in.c" 2

# 1 "inc/outside.h" 1


int outside;

int after_the_guard;
# 8 "in.c" 2
# 1 "inc/outside.h" 1




int after_the_guard;
# 9 "in.c" 2
# 1 "inc/else.h" 1


int first_time;
# 10 "in.c" 2
# 1 "inc/else.h" 1




int again;
# 11 "in.c" 2
# 1 "sub/nested.h" 1


# 1 "sub/../inc/plain.h" 1
# 4 "sub/nested.h" 2
int nested;
# 12 "in.c" 2


# 1 "inc/plain.h" 1



int plain;
# 15 "in.c" 2
end
