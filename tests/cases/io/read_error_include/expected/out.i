before

after
