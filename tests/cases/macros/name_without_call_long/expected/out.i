a f 
b
f 
