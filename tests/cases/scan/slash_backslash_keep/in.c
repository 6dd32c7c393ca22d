/\b
  /\c
a /\b
a /\