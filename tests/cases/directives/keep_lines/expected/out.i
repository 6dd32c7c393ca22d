
/* c */ 


1 2


inc
A
