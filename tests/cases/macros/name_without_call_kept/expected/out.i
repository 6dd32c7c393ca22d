

f /* c */ x
  f

1 f 
  f
  /* two
     lines */ y [1]
