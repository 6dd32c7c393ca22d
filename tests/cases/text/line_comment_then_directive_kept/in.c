a // c
#define X 1
X b
