ok
