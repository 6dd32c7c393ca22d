0#defic" 'd' 許'' \" 'd\a b\"\a b\"c" 'd' 豉' 許'' \a)
str("\\'D \" 'd\" 'd' 許'' \a' 許'' \a)
str("\\")
s