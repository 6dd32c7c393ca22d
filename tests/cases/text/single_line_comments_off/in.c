a // b
// c
