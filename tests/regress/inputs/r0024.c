ÿaaa#inaaa#inS // b
// c
clue "
#d // b
// c
clde"
#dnc†uie "sub