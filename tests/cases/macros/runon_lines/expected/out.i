a
b
c


[ ]