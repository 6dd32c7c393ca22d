/\x
a\\
b
c\d
\ÿ
e\