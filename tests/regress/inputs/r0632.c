ÿ/=/\b
  /\…da /\b
a /\ne/\b
  /\I
a /\b
a/\ne%%„p