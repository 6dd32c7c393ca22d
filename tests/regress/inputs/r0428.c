abcd
ef
