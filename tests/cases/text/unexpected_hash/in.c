/* Places # and ## inside text lines, where neither starts a directive, then indents a #define that
   still is one. */
a#b
c ## d
  #define X 1
X
