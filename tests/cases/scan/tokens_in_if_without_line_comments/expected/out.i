ok1
ok2
