yE  g‹es
#if ig				e  ÿo€pe
