a b
cd
e