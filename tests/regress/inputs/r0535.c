#include clude#x"
#includeèdu ""
#include"u^""
k
