
y x "abc"