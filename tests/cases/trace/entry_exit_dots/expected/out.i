ab 1
