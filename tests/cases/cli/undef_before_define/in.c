/* X is defined in the source itself, so it becomes 2. */
#define X 2
X
