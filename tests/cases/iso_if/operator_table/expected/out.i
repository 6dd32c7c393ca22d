# 1 "in.c"



mul_div_mod


add_sub


shifts


bits


compare




unsigned_compare


cond_logic




comma_right
# 43 "in.c"
end
