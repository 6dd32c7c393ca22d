y0/*p1
#else
#end
if
#ifdef
#ifndeen