# 1 "in.c"
# 1 "once.h" 1

once_h
# 2 "in.c" 2

# 1 "inc1/lim.h" 1
first_lim
# 1 "inc2/lim.h" 1
second_lim
# 3 "inc1/lim.h" 2
# 4 "in.c" 2
# 1 "inc1/lim.h" 1
first_lim
# 1 "inc2/lim.h" 1
second_lim
# 3 "inc1/lim.h" 2
# 5 "in.c" 2

# 1 "inc1/lim.h" 1
first_lim
# 1 "inc2/lim.h" 1
second_lim
# 3 "inc1/lim.h" 2
# 7 "in.c" 2

#pragma GCC diagnostic push


# 10 "in.c"
#pragma message("hi")
# 10 "in.c"
                           after


# 12 "in.c"
#pragma pack(1)
# 12 "in.c"
 done
# 100 "renamed.c"
100 "renamed.c"


elifdef

#ident "v1"
# 7 "marker.c"
7 "marker.c"
