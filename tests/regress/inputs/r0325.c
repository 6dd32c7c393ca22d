#de
Xine st#de








-




ş	




0



Xine (a//,b))
