/\b
  /\c
a /\b
/\