#mncludc ""
ÿ""
ÿZZá#undef uÒZZá#undef ude "swb"
ok
