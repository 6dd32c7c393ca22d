# 1 "in.c"



<1>: Z az

<2>: Zb <1> aZ abz ba

<3>: Zbc aZc <2> abZ abcz bca

<4>: Zbcd abZd <3> abcZ abcdz bcda

<5>: Zbcde abZde <4> abcdZ abcdez bcdea

<6>: Zbcdef abcZef <5> abcdeZ abcdefz bcdefa

<7>: Zbcdefg abcZefg <6> abcdefZ abcdefgz bcdefga

<8>: Zbcdefgh abcdZfgh <7> abcdefgZ abcdefghz bcdefgha

<9>: Zbcdefghi abcdZfghi abcdefgZi <8> abcdefghZ abcdefghiz bcdefghia

<10>: Zbcdefghij aZcdefghij abcdeZghij abcdefgZij abcdefghZj <9> abcdefghiZ abcdefghijz bcdefghija

<11>: Zbcdefghijk abZdefghijk abcdeZghijk abcdefgZijk abcdefghZjk <10> abcdefghijZ abcdefghijkz bcdefghijka

<12>: Zbcdefghijkl abcZefghijkl abcdefZhijkl abcdefgZijkl abcdefghZjkl <11> abcdefghijkZ abcdefghijklz bcdefghijkla

<13>: Zbcdefghijklm abcdZfghijklm abcdefZhijklm abcdefgZijklm abcdefghZjklm <12> abcdefghijklZ abcdefghijklmz bcdefghijklma

<14>: Zbcdefghijklmn abcdeZghijklmn abcdefgZijklmn abcdefghZjklmn <13> abcdefghijklmZ abcdefghijklmnz bcdefghijklmna

<15>: Zbcdefghijklmno abcdefZhijklmno abcdefgZijklmno abcdefghZjklmno <14> abcdefghijklmnZ abcdefghijklmnoz bcdefghijklmnoa

<16>: Zbcdefghijklmnop abcdefgZijklmnop abcdefghZjklmnop <15> abcdefghijklmnoZ abcdefghijklmnopz bcdefghijklmnopa

<17>: Zbcdefghijklmnopq abcdefgZijklmnopq abcdefghZjklmnopq <16> abcdefghijklmnopZ abcdefghijklmnopqz bcdefghijklmnopqa

<18>: Zbcdefghijklmnopqr abcdefgZijklmnopqr abcdefghZjklmnopqr abcdefghiZklmnopqr <17> abcdefghijklmnopqZ abcdefghijklmnopqrz bcdefghijklmnopqra

<23>: Zbcdefghijklmnopqrstuvw abcdefgZijklmnopqrstuvw abcdefghZjklmnopqrstuvw abcdefghijkZmnopqrstuvw abcdefghijklmnZpqrstuvw abcdefghijklmnopqrstuv abcdefghijklmnopqrstuvZ abcdefghijklmnopqrstuvwz bcdefghijklmnopqrstuvwa

<24>: Zbcdefghijklmnopqrstuvwx abcdefgZijklmnopqrstuvwx abcdefghZjklmnopqrstuvwx abcdefghijklZnopqrstuvwx abcdefghijklmnoZqrstuvwx <23> abcdefghijklmnopqrstuvwZ abcdefghijklmnopqrstuvwxz bcdefghijklmnopqrstuvwxa

<25>: Zbcdefghijklmnopqrstuvwxy abcdefgZijklmnopqrstuvwxy abcdefghZjklmnopqrstuvwxy abcdefghijklZnopqrstuvwxy abcdefghijklmnopZrstuvwxy <24> abcdefghijklmnopqrstuvwxZ abcdefghijklmnopqrstuvwxyz bcdefghijklmnopqrstuvwxya


1 2 aaaaaaaa_middlg_aaaaaaaa
