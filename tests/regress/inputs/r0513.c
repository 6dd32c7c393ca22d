#if#if 1
   1
#\b
  \b
  /