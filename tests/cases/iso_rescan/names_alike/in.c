/* Names that agree in their first and last bytes, of every length about
   the sizes of the words a name is read by: only the defined ones expand. */
#define a <1>
/* Each such line sets the newest name against near misses: one byte changed, the last letter
   dropped, a letter added, or the first letter moved to the end. Shorter names defined earlier
   still expand, so the abcd line gives <4> for abcd and <3> for abc, while abZd, abcZ and abcdz
   stay. A lookup that compared only the length and the end bytes would take abZd for abcd. Lengths
   run from 1 to 18, then 23 to 25; the 22-letter name on the line for 23 has no definition and
   stays. The final trio differs in a single middle byte, and the one with middlg stays. */
a: Z az
#define ab <2>
ab: Zb a aZ abz ba
#define abc <3>
abc: Zbc aZc ab abZ abcz bca
#define abcd <4>
abcd: Zbcd abZd abc abcZ abcdz bcda
#define abcde <5>
abcde: Zbcde abZde abcd abcdZ abcdez bcdea
#define abcdef <6>
abcdef: Zbcdef abcZef abcde abcdeZ abcdefz bcdefa
#define abcdefg <7>
abcdefg: Zbcdefg abcZefg abcdef abcdefZ abcdefgz bcdefga
#define abcdefgh <8>
abcdefgh: Zbcdefgh abcdZfgh abcdefg abcdefgZ abcdefghz bcdefgha
#define abcdefghi <9>
abcdefghi: Zbcdefghi abcdZfghi abcdefgZi abcdefgh abcdefghZ abcdefghiz bcdefghia
#define abcdefghij <10>
abcdefghij: Zbcdefghij aZcdefghij abcdeZghij abcdefgZij abcdefghZj abcdefghi abcdefghiZ abcdefghijz bcdefghija
#define abcdefghijk <11>
abcdefghijk: Zbcdefghijk abZdefghijk abcdeZghijk abcdefgZijk abcdefghZjk abcdefghij abcdefghijZ abcdefghijkz bcdefghijka
#define abcdefghijkl <12>
abcdefghijkl: Zbcdefghijkl abcZefghijkl abcdefZhijkl abcdefgZijkl abcdefghZjkl abcdefghijk abcdefghijkZ abcdefghijklz bcdefghijkla
#define abcdefghijklm <13>
abcdefghijklm: Zbcdefghijklm abcdZfghijklm abcdefZhijklm abcdefgZijklm abcdefghZjklm abcdefghijkl abcdefghijklZ abcdefghijklmz bcdefghijklma
#define abcdefghijklmn <14>
abcdefghijklmn: Zbcdefghijklmn abcdeZghijklmn abcdefgZijklmn abcdefghZjklmn abcdefghijklm abcdefghijklmZ abcdefghijklmnz bcdefghijklmna
#define abcdefghijklmno <15>
abcdefghijklmno: Zbcdefghijklmno abcdefZhijklmno abcdefgZijklmno abcdefghZjklmno abcdefghijklmn abcdefghijklmnZ abcdefghijklmnoz bcdefghijklmnoa
#define abcdefghijklmnop <16>
abcdefghijklmnop: Zbcdefghijklmnop abcdefgZijklmnop abcdefghZjklmnop abcdefghijklmno abcdefghijklmnoZ abcdefghijklmnopz bcdefghijklmnopa
#define abcdefghijklmnopq <17>
abcdefghijklmnopq: Zbcdefghijklmnopq abcdefgZijklmnopq abcdefghZjklmnopq abcdefghijklmnop abcdefghijklmnopZ abcdefghijklmnopqz bcdefghijklmnopqa
#define abcdefghijklmnopqr <18>
abcdefghijklmnopqr: Zbcdefghijklmnopqr abcdefgZijklmnopqr abcdefghZjklmnopqr abcdefghiZklmnopqr abcdefghijklmnopq abcdefghijklmnopqZ abcdefghijklmnopqrz bcdefghijklmnopqra
#define abcdefghijklmnopqrstuvw <23>
abcdefghijklmnopqrstuvw: Zbcdefghijklmnopqrstuvw abcdefgZijklmnopqrstuvw abcdefghZjklmnopqrstuvw abcdefghijkZmnopqrstuvw abcdefghijklmnZpqrstuvw abcdefghijklmnopqrstuv abcdefghijklmnopqrstuvZ abcdefghijklmnopqrstuvwz bcdefghijklmnopqrstuvwa
#define abcdefghijklmnopqrstuvwx <24>
abcdefghijklmnopqrstuvwx: Zbcdefghijklmnopqrstuvwx abcdefgZijklmnopqrstuvwx abcdefghZjklmnopqrstuvwx abcdefghijklZnopqrstuvwx abcdefghijklmnoZqrstuvwx abcdefghijklmnopqrstuvw abcdefghijklmnopqrstuvwZ abcdefghijklmnopqrstuvwxz bcdefghijklmnopqrstuvwxa
#define abcdefghijklmnopqrstuvwxy <25>
abcdefghijklmnopqrstuvwxy: Zbcdefghijklmnopqrstuvwxy abcdefgZijklmnopqrstuvwxy abcdefghZjklmnopqrstuvwxy abcdefghijklZnopqrstuvwxy abcdefghijklmnopZrstuvwxy abcdefghijklmnopqrstuvwx abcdefghijklmnopqrstuvwxZ abcdefghijklmnopqrstuvwxyz bcdefghijklmnopqrstuvwxya
#define aaaaaaaa_middle_aaaaaaaa 1
#define aaaaaaaa_middlf_aaaaaaaa 2
aaaaaaaa_middle_aaaaaaaa aaaaaaaa_middlf_aaaaaaaa aaaaaaaa_middlg_aaaaaaaa
