

f /* c */ x
  f

1 f 
  f
  /* two
     lines */ y [1]
f x 12
13
f 
x 16
17
f x 19
20
