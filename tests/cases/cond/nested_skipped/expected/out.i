OK
after
