x\y
[1]\z

inc
\w
