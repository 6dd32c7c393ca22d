#
# 123
#_foo bar
#!junk
#pragma once
#pragma anything /* at */ all
   #   
x
