# 1 "in.c"
# 34 "in.c"
kept_else



kept_elifndef


kept_ifndef




kept_define




kept_undef

#ident "live"
#sccs "live"
# 100 "in.c"





after
