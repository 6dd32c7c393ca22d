B
C
F
I
J
O
end
