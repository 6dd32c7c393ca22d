/*
 * Separates two directive lines with a run of blank lines, then ends in text.
 */
#icy










#undef udehb-
oi
