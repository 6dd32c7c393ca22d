
["abc y]"
rest of the source
more
