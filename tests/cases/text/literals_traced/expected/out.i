x = 'a' "bc";
