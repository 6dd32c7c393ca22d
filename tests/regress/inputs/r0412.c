ab\
cd
ef\
gh
i\
\
\
j
k\
l
x # y
