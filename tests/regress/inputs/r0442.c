#define M(x) <~|!|0|>|
#define L(x) {
M(q) L(r)
