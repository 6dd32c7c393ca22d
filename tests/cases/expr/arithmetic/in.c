/*
 * Each check prints okN when the #if arithmetic holds and BADN otherwise; checks 19 to 23 test
 * false conditions, so their ok sits under #else. The results are those of 32-bit signed values
 * that wrap: 2147483647 + 1 gives the minimum, and 65536 * 65536 gives 0. Division truncates
 * toward zero, so -7 / 2 is -3 with remainder -1, and a zero divisor yields 0. Large shift counts
 * are reduced: 257 shifts by 1 and 264 by 8. Right shift keeps the sign, and 09 reads as 9 despite
 * its leading zero.
 */
#if 1 + 2 * 3 == 7
ok1
#else
BAD1
#endif
#if (1 + 2) * 3 == 9
ok2
#else
BAD2
#endif
#if 2 - 3 - 4 == -5
ok3
#else
BAD3
#endif
#if 7 / 2 == 3
ok4
#else
BAD4
#endif
#if -7 / 2 == -3
ok5
#else
BAD5
#endif
#if -7 % 2 == -1
ok6
#else
BAD6
#endif
#if 7 % 2 == 1
ok7
#else
BAD7
#endif
#if 7 % 0 == 0
ok8
#else
BAD8
#endif
#if 7 / 0 == 0
ok9
#else
BAD9
#endif
#if (-2147483647 - 1) / -1 == -2147483647 - 1
ok10
#else
BAD10
#endif
#if (-2147483647 - 1) % -1 == 0
ok11
#else
BAD11
#endif
#if 1 || 0 && 0
ok12
#else
BAD12
#endif
#if (1 | 2 & 0) == 1
ok13
#else
BAD13
#endif
#if (6 & 3 ^ 1) == 3
ok14
#else
BAD14
#endif
#if (1 ^ 3 | 4) == 6
ok15
#else
BAD15
#endif
#if (0 && 1 ? 5 : 6) == 6
ok16
#else
BAD16
#endif
#if (1 ? 2 : 0 ? 3 : 4) == 2
ok17
#else
BAD17
#endif
#if (0 ? 1 : 0 ? 2 : 3) == 3
ok18
#else
BAD18
#endif
#if 1 ? 0 : 1
BAD19
#else
ok19
#endif
#if 2 > 3
BAD20
#else
ok20
#endif
#if 0 || 0
BAD21
#else
ok21
#endif
#if 1 && 0
BAD22
#else
ok22
#endif
#if 10 / 20
BAD23
#else
ok23
#endif
#if 2 - 3 - 4
ok24
#else
BAD24
#endif
#if 1 << 4 == 16
ok25
#else
BAD25
#endif
#if -16 >> 2 == -4
ok26
#else
BAD26
#endif
#if -1 >> 4 == -1
ok27
#else
BAD27
#endif
#if 1 << 31 == -2147483647 - 1
ok28
#else
BAD28
#endif
#if 1 << 257 == 2
ok29
#else
BAD29
#endif
#if 256 >> 264 == 1
ok30
#else
BAD30
#endif
#if 65536 * 65536 == 0
ok31
#else
BAD31
#endif
#if 2147483647 + 1 == -2147483647 - 1
ok32
#else
BAD32
#endif
#if 65536 > 65535
ok33
#else
BAD33
#endif
#if -1 < 0
ok34
#else
BAD34
#endif
#if 1 + 2 << 1 == 6
ok35
#else
BAD35
#endif
#if 1 < 2 == 1
ok36
#else
BAD36
#endif
#if !0 == 1
ok37
#else
BAD37
#endif
#if !5 == 0
ok38
#else
BAD38
#endif
#if ~0 == -1
ok39
#else
BAD39
#endif
#if ~5 == -6
ok40
#else
BAD40
#endif
#if - - 3 == 3
ok41
#else
BAD41
#endif
#if +4 == 4
ok42
#else
BAD42
#endif
#if !~0 == 0
ok43
#else
BAD43
#endif
#if -~0 == 1
ok44
#else
BAD44
#endif
#if !(0 && 1 / 0)
ok45
#else
BAD45
#endif
#if 1 || 1 / 0
ok46
#else
BAD46
#endif
#if 0x1F == 31
ok47
#else
BAD47
#endif
#if 017 == 15
ok48
#else
BAD48
#endif
#if 09 == 9
ok49
#else
BAD49
#endif
#if 10UL == 10
ok50
#else
BAD50
#endif
#if 10L + 10U == 20
ok51
#else
BAD51
#endif
