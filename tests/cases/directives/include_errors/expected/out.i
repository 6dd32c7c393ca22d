a

b

N49
