#ilude
#define L(x) {
M(q) L(rincSSSSSSSSSSSSk
