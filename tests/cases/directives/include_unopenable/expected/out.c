

ok
