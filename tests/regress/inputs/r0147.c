y
ok16
#else
BAD1.T.P"