/*
 * Tries #line with quoted, bare, macro-made, long, empty and absent file names, printing the
 * resulting position after each.
 */
#line 10 "foo.c"
__LINE__ __FILE__
#line 20 bar.c /* trailing comment */
__LINE__ __FILE__
#line 30 plain_name   
__LINE__ __FILE__
#define F "mac.c"
#line 40 F // tail
__LINE__ __FILE__
#line 50 "a23456789b123456789c123456789d123456789e123456789f12345" tail
__LINE__ __FILE__
#line 60 ""
__LINE__ __FILE__
#line 70 "q/*x.c"
__LINE__ __FILE__
#line 80 dir/sub.c
__LINE__ __FILE__
#line 100000
__LINE__
