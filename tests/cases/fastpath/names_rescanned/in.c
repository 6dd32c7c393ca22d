/* The names of names_remembered met inside expansions, where they are read
   from the rescan text: every lookup finds what it found before or what a
   definition or #undef made of it since, with the same comparisons counted. */
#define LIST alpha naty nauv navs nawp sixteen_bytes_abacy sixteen_bytes_abadv sixteen_bytes_abaes exactly16_byteky eight_by e
#define CALL(x) x alpha naty nauv navs nawp sixteen_bytes_abacy sixteen_bytes_abadv sixteen_bytes_abaes exactly16_byteky eight_by e
#define NEST LIST CALL(LIST)
LIST
CALL(alpha) NEST
#define alpha alpha_v
LIST
CALL(alpha) NEST
#define naty naty_v
LIST
CALL(alpha) NEST
#define nauv nauv_v
LIST
CALL(alpha) NEST
#define e e_v
LIST
CALL(alpha) NEST
#define eight_by eight_by_v
LIST
CALL(alpha) NEST
#define sixteen_bytes_abacy sixteen_bytes_abacy_v
LIST
CALL(alpha) NEST
#define exactly16_byteky exactly16_byteky_v
LIST
CALL(alpha) NEST
#undef nauv
LIST
CALL(alpha) NEST
#undef sixteen_bytes_abacy
LIST
CALL(alpha) NEST
#undef e
LIST
CALL(alpha) NEST
#define nauv(a) [a sixteen_bytes_abadv]
LIST
CALL(alpha) NEST
#define navs nauv(nawp)
LIST
CALL(alpha) NEST
#undef alpha
#define alpha other
LIST
CALL(alpha) NEST
#undef exactly16_byteky
LIST
CALL(alpha) NEST
