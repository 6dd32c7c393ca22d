7 __FILE__ 1
nofile
time
