#define str(x) #xstr(a "b\y ;*\
#define N 10
str(N)
str(a "b\y ;*\
 oim/; iZc