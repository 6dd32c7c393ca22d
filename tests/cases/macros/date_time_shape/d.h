#line 7 __DATE__
#x
