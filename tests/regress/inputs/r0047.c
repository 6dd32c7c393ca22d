#line /\bê/\b
  ÿ\c
a   /\c
a {\