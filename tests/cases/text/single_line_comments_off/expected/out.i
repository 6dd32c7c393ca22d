a // b
// c
