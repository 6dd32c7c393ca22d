#!/usr/bin/env bash
# gen.sh OUTDIR
#
# Writes the hostile-input corpus: inputs that try to crash the preprocessor,
# hang it, or make it read or write outside a buffer.  The corpus is a pure
# function of this script (no randomness, no clock): binary patterns come
# from fixed byte sequences and a linear congruential generator with a fixed
# seed.
#
#   OUTDIR/in/*.c    main input files, each run on its own by run.sh (the
#                    .h files beside them are only included by them)
#   OUTDIR/cmd/NAME.args   a command line, one argument per line, run in
#                    OUTDIR/cmd with the output file out.o when it names one
#   OUTDIR/cmd/NAME.env    optional NAME=VALUE lines for that run (INCLUDE is
#                    unset unless one of them sets it)
#   OUTDIR/cmd/NAME.stdin  optional standard input for that run
#
# The inputs go after every fixed limit of the program at and past its edge:
# the 1000-byte work areas (identifiers, literals, replacement texts,
# arguments, expansions, the joining of literals), 50 macro parameters, 50
# conditional levels, 20 nested includes, 100 places of the disable list,
# the 50 operators and 100 values of the #if stacks, the 50-byte names of
# #include and #line, the 20 include directories and the trace-name rules.
# Backslashes at the end of quoted texts, and formats built from byte
# values, are meant here:
# shellcheck disable=SC1003,SC2059
set -euo pipefail

[ $# -eq 1 ] || { echo "usage: gen.sh OUTDIR" >&2; exit 2; }
out=$1
mkdir -p "$out/in" "$out/cmd"
in=$out/in
cmd=$out/cmd

# put NAME: stores standard input as the input file NAME.
put() { cat >"$in/$1"; }

# rep TEXT N: TEXT repeated N times; in TEXT, \n is a newline, \t a tab and a
# backslash before any other character stands for that character.
rep() {
    perl -e '($t, $n) = @ARGV; $t =~ s/\\(.)/$1 eq "n" ? "\n" : $1 eq "t" ? "\t" : $1/ges; print $t x $n' -- "$1" "$2"
}

# ---- bytes the program never expects ----------------------------------------

# Every byte value, in order and then interleaved with newlines and quotes.
perl -e 'print map { chr } 0..255 for 1..64' | put bytes_all256.c
perl -e 'for $i (0..255) { print "x", chr($i), "y ", chr($i), "\"", chr($i), "\"\n" }' | put bytes_lines.c
# 256 KB from a fixed-seed generator (the classic 1103515245 / 12345 LCG).
perl -e '$x = 12345; for (1..262144) { $x = ($x * 1103515245 + 12345) % 2147483648; print chr(($x >> 16) & 255) }' | put bytes_lcg.c
# The same bytes behind a directive start, so the directive code meets them.
perl -e '$x = 777; for (1..4096) { print "#"; for (1..40) { $x = ($x * 1103515245 + 12345) % 2147483648; print chr(($x >> 16) & 255) } print "\n" }' | put bytes_directives.c
# NUL bytes in text, names, literals, directives and macro calls.
{
    printf 'int a\0b = 1;\n'
    printf '#define N\0M 2\n'
    printf '#define F(x) [x\0]\n'
    printf 'F(\0) F(a\0b) N "str\0ing" '"'"'\0'"'"'\n'
    printf '#if 1\0+1\n#endif\n'
    printf '#include "\0"\n'
    printf '#ifdef \0\n#endif\n'
    printf '#line 7 "\0"\n'
    perl -e 'print "\0" x 4096'
    printf '\nend\n'
} | put nul_bytes.c
perl -e 'print "\0" x 100000' | put nul_only.c
# Bytes 0x80-0xFF in every position.
perl -e '
    for $b (128..255) {
        $c = chr($b);
        print "id$c$c = $c; \"$c\" '"'"'$c'"'"' /* $c */ // $c\n";
        print "#define M$c $c$c\n#define $c$c 1\n#if $c\n#endif\n#ifdef $c\n#endif\n";
        print "#define F(x$c) x$c x\nF($c) F($c,$c)\n#$c\n";
    }' | put high_bytes.c
perl -e 'print map { chr(128 + $_ % 128) } 0..65535' | put high_only.c
# Control bytes other than the markers, and carriage returns in odd places.
perl -e 'for $b (0..31) { print "a", chr($b), "b \"", chr($b), "\" #define X", chr($b), "\n" }' | put control_bytes.c
printf 'a\rb\r\r\n\r#\rdefine\rX 1\r\nX\\\r\r\n\\\r\\\r\n\r' | put carriage_returns.c

# ---- things cut off at the end of the file ------------------------------------

printf 'abc\\' | put eof_backslash.c
printf '\\' | put eof_backslash_only.c
printf 'abc\\\r' | put eof_backslash_cr.c
printf '#define X \\' | put eof_backslash_define.c
printf 'a /* never closed\n\n' | put eof_block_comment.c
printf 'a /* /* /* nested, never closed */\n' | put eof_nested_comment.c
printf 'a // line comment without newline' | put eof_line_comment.c
printf 'a /' | put eof_slash.c
printf 'x = "never closed\n' | put eof_string_newline.c
printf 'x = "never closed' | put eof_string.c
printf 'x = "ends in backslash\\' | put eof_string_backslash.c
printf "x = 'a" | put eof_char.c
printf "x = '\\\\" | put eof_char_backslash.c
printf '#define f(x) [x]\nf(a, (b' | put eof_call.c
printf '#define f(x) [x]\nf' | put eof_call_name.c
printf '#define f(x) [x]\nf\n\n\n' | put eof_call_newlines.c
printf '#define f(x) [x]\nf("a' | put eof_call_string.c
printf '#define f(x) [x]\nf(/* a' | put eof_call_comment.c
printf '#define g f(\n#define f(x) [x]\ng' | put eof_call_from_expansion.c
i=0
for d in '#' '# ' '#define' '#define ' '#define X' '#define f(' '#define f(a' '#define f(a,' \
    '#define f(a)' '#define s(x) #' '#define c(x) x ##' '#if' '#if (' '#if 1 +' '#ifdef' '#ifndef' \
    '#elif' '#else' '#endif' '#include' '#include "' '#include <' '#include "x.h' '#line' '#line 5' \
    '#line 5 "' '#undef' '#error' '#pragma' '#if defined(' '#if defined' '#unknown'; do
    printf '%s' "$d" | put "eof_directive_$(printf '%02d' $i).c"
    i=$((i + 1))
done
printf '#if 1\n#if 0\nnever closed\n' | put eof_open_conditionals.c
printf '#if 0\n/* never closed inside a skipped group\n' | put eof_skipped_comment.c
printf '#if 0\n"never closed inside a skipped group\n' | put eof_skipped_string.c
printf '#endif\n#else\n#elif 1\n#endif\n#endif\n' | put stray_conditionals.c
printf '#if 1\n#else\n#else\n#elif 1\n#endif\n' | put double_else.c

# ---- lines of a megabyte --------------------------------------------------

mb=1048576
rep a $mb | put mb_identifier.c
rep 'a ' $((mb / 2)) | put mb_words.c
rep 9 $mb | put mb_number.c
{ printf 'x = "'; rep a $mb; printf '";\n'; } | put mb_string.c
{ printf "x = '"; rep a $mb; printf "';\n"; } | put mb_char.c
{ printf '/* '; rep a $mb; printf ' */\n'; } | put mb_comment.c
{ printf '// '; rep a $mb; printf '\n'; } | put mb_line_comment.c
rep ' ' $mb | put mb_blanks.c
rep '\t' $mb | put mb_tabs.c
rep '\n' $mb | put mb_newlines.c
rep '\\\n' $mb | put mb_splices.c
rep '(' $mb | put mb_parens.c
rep '"a" ' $((mb / 4)) | put mb_joined_strings.c
{ printf '#define X '; rep a $mb; printf '\nX\n'; } | put mb_define.c
{ printf '#define '; rep a $mb; printf ' 1\n'; } | put mb_define_name.c
{ printf '#define f('; rep 'a,' $((mb / 2)); printf 'b) b\n'; } | put mb_define_formals.c
{ printf '#if '; rep '1+' $((mb / 2)); printf '1\n#endif\n'; } | put mb_if.c
{ printf '#'; rep a $mb; printf '\n'; } | put mb_directive_name.c
{ printf '#include "'; rep a $mb; printf '"\n'; } | put mb_include.c
{ printf '#include <'; rep a $mb; printf '>\n'; } | put mb_include_angle.c
{ printf '#line 1 "'; rep a $mb; printf '"\n__FILE__\n#define\n'; } | put mb_line_name.c
{ printf '#line '; rep 9 $mb; printf '\n__LINE__\n'; } | put mb_line_number.c
{ printf '#ifdef '; rep a $mb; printf '\n#endif\n'; } | put mb_ifdef.c
{ printf '#undef '; rep a $mb; printf '\n'; } | put mb_undef.c
{ printf '#pragma '; rep a $mb; printf '\n'; } | put mb_pragma.c
{ printf '#error '; rep a $mb; printf '\n'; } | put mb_error.c
{ printf '#if 0\n'; rep a $mb; printf '\n#endif\n'; } | put mb_skipped.c
{ printf '#define f(x) x\nf('; rep a $mb; printf ')\n'; } | put mb_argument.c
{ printf '#define f(x) x\nf('; rep '(' $((mb / 2)); rep ')' $((mb / 2)); printf ')\n'; } | put mb_argument_parens.c
{ printf '#define f(x) x\nf('; rep '\n' $mb; printf 'a)\n'; } | put mb_argument_newlines.c

# ---- the 1000-byte work areas, at and past the edge ---------------------------

for n in 998 999 1000 1001 2000; do
    { rep a $n; printf '\n'; } | put "id_$n.c"
    { printf '#define '; rep b $n; printf ' 1\n'; rep b $n; printf '\n'; } | put "id_define_name_$n.c"
    { printf '#define f('; rep c $n; printf ') x\nf(1)\n'; } | put "id_formal_$n.c"
    { printf '#if '; rep d $n; printf '\n#endif\n#ifdef '; rep d $n; printf '\n#endif\n'; } | put "id_if_$n.c"
    { printf '#undef '; rep e $n; printf '\n'; } | put "id_undef_$n.c"
done
for n in 996 997 998 999 1000 1001; do
    { printf 'x = "'; rep s $n; printf '";\n'; } | put "string_$n.c"
    { printf 'x = "'; rep '\\\\' $((n / 2)); printf '";\n'; } | put "string_escapes_$n.c"
    { printf "x = '"; rep c $n; printf "';\n"; } | put "char_$n.c"
    { printf '#define S "'; rep s $n; printf '"\nS\n'; } | put "string_define_$n.c"
    { printf '#if "'; rep s $n; printf '"\n#endif\n'; } | put "string_if_$n.c"
    { rep 7 $n; printf '\n#if '; rep 7 $n; printf '\n#endif\n'; } | put "number_$n.c"
    { printf '0x'; rep f $n; printf ' 0'; rep 7 $n; printf ' 1.'; rep 5 $n; printf 'e+'; rep 9 $n; printf '\n'; } | put "number_forms_$n.c"
done
# Adjacent literals joined past the joining area, also with -c and comments.
for n in 10 499 500 501 1000; do
    { rep '"ab" ' $n; printf '\n'; rep '"a" /* c */ ' $n; printf '\n'; rep 'L"w" "n" ' $n; printf '\n'; } |
        put "join_$n.c"
done
{ printf '"'; rep x 990; printf '" "'; rep y 990; printf '"\n'; } | put join_two_long.c
# Encoded replacement texts of 998, 999 and 1000 bytes (plain, with formals,
# with # and ##, with comments that become blanks).
for n in 995 996 997 998 999 1000 1001; do
    { printf '#define X '; rep r $n; printf '\nX\n'; } | put "rtext_$n.c"
    { printf '#define f(a) '; rep 'a' $((n / 2)); printf '\nf(1)\nf(12345)\n'; } | put "rtext_formals_$n.c"
    { printf '#define f(a) '; rep '#a ' $((n / 3)); printf '\nf(1)\nf("\\"q\\"")\n'; } | put "rtext_pound_$n.c"
    { printf '#define f(a) '; rep 'a ## ' $((n / 5)); printf 'a\nf(x)\nf(y z)\n'; } | put "rtext_concat_$n.c"
    { printf '#define X '; rep 'a /**/ ' $((n / 2)); printf '\nX\n'; } | put "rtext_comments_$n.c"
done
# Raw and expanded arguments at and past the area shared by one call.
for n in 990 995 996 997 998 999 1000 1001; do
    { printf '#define f(x) x\nf('; rep a $n; printf ')\n'; } | put "arg_$n.c"
    { printf '#define f(x,y) x y\nf('; rep a $((n / 2)); printf ','; rep b $((n - n / 2)); printf ')\n'; } | put "arg_two_$n.c"
    { printf '#define f(x) x\nf("'; rep a $((n - 2)); printf '")\n'; } | put "arg_string_$n.c"
    { printf '#define f(x) x\nf('; rep 'a\n' $((n / 2)); printf ')\n'; } | put "arg_lines_$n.c"
    { printf '#define f(x) x\n#define E '; rep e $((n / 2)); printf '\nf('; rep 'E ' $((n / 4)); printf ')\n'; } | put "arg_expanded_$n.c"
done
# Expansions that grow past their area: doubling, stringizing quotes and
# backslashes, nested object-like macros that each add text.
printf '#define D(x) x x\nD(D(D(D(D(D(D(D(D(D(abc))))))))))\nD(D(D(D(D(D(D(D(D(D(D(D(a))))))))))))\n' | put expand_doubling.c
{ printf '#define s(x) #x\n#define xs(x) s(x)\ns('; rep '"\\"\\\\"' 200; printf ')\nxs('; rep "'\\\\\\\\'" 300; printf ')\n'; } | put expand_stringize.c
{ printf '#define A0 '; rep a 400; printf '\n'; for i in $(seq 1 20); do printf '#define A%d A%d A%d\n' "$i" $((i - 1)) $((i - 1)); done; printf 'A20\nA3 A3 A3\n'; } | put expand_tree.c
for n in 994 995 996 997 998; do
    { printf '#define X '; rep x $((n - 3)); printf '\n#define f(a) a X a\nf(1)\nf(12)\n'; } | put "expand_edge_$n.c"
done
{ printf '#define f(a,b) a##b\n#define g(a) f(a,a)\n'; printf 'g('; rep z 600; printf ')\n'; } | put expand_concat_long.c

# ---- macro parameters and arguments ------------------------------------------

# params N: the formal list p0,...,pN-1; args N: the argument list 0,...,N-1.
params() { local i s=; for ((i = 0; i < $1; i++)); do s+="${s:+,}p$i"; done; printf '%s' "$s"; }
args() { local i s=; for ((i = 0; i < $1; i++)); do s+="${s:+,}$i"; done; printf '%s' "$s"; }
for n in 49 50 51 100; do
    { printf '#define f(%s) [p0 p%d]\n' "$(params "$n")" $((n - 1)); printf 'f(%s)\nf(%s)\nf(%s)\nf()\n' "$(args "$n")" "$(args $((n + 1)))" "$(args $((n - 1)))"; } |
        put "params_$n.c"
done
{ printf '#define f(x) [x]\nf('; rep 'a,' 5000; printf 'a)\nf('; rep ',' 5000; printf ')\n'; } | put args_too_many.c
{ printf '#define f(%s) p0\n' "$(params 50)"; printf 'f('; rep ',' 49; printf ')\nf('; rep ',' 60; printf ')\n'; } | put args_empty_50.c
# Formal names whose total passes 1000 bytes, and a repeated formal.
{
    f=
    for i in $(seq 1 50); do f+="${f:+,}$(rep q 40)$i"; done
    printf '#define f(%s) x\nf(%s)\n' "$f" "$(args 50)"
} | put formals_long_names.c
printf '#define f(a,a,a) a\nf(1,2,3)\n#define g(a b c) [a|b|c]\ng(1,2,3)\n#define h(a,) a\n#define k(,a) a\n#define m(1) 1\n#define n(a) #\nn(1)\n#define o(a) a ## ## a\no(x)\n' | put formals_odd.c
printf '#define f(x) #x\nf(")")\nf('"'"')'"'"')\nf(\\)\nf("\\\\")\nf(a\n#define X 1\n)\nf(\n#if 1\n)\n#endif\n' | put args_odd.c

# ---- conditional levels ------------------------------------------------------

for n in 49 50 51 100 1000; do
    { rep '#if 1\n' "$n"; printf 'inside\n'; rep '#endif\n' "$n"; } | put "cond_if_$n.c"
    { rep '#ifdef __FILE__\n' "$n"; printf 'inside\n'; rep '#else\n#endif\n' "$n"; } | put "cond_ifdef_$n.c"
    { printf '#if 0\n'; rep '#if 1\n' "$n"; rep '#endif\n' "$n"; printf '#endif\nafter\n'; } | put "cond_skipped_$n.c"
    { rep '#if 0\n#elif 1\n' "$n"; rep '#endif\n' "$n"; } | put "cond_elif_$n.c"
done
rep '#endif\n#else\n' 1000 | put cond_stray_1000.c

# ---- includes ----------------------------------------------------------------

printf '#include "inc_self.c"\nx\n' | put inc_self.c
printf '#include "inc_ping.h"\n' | put inc_mutual.c
printf '#include "inc_pong.h"\nping\n' >"$in/inc_ping.h"
printf '#include "inc_ping.h"\npong\n' >"$in/inc_pong.h"
printf '#define H "inc_macro.c"\n#include H\n' | put inc_macro.c
printf '#include ""\n#include <>\n#include "."\n#include ".."\n#include "/"\n#include\n#include x\n#include "a" b\n#include <a" \n#include "no_such_file.h"\n' | put inc_odd.c
for n in 48 49 50 51 200; do
    name=$(rep n "$n")
    printf 'hello\n' >"$in/$name"
    printf '#include "%s"\n#include <%s>\n' "$name" "$name" | put "inc_name_$n.c"
done
printf '#define F(x) x\nF(\n#include "inc_inner.h"\n)\n#define G a\nG\n' | put inc_in_call.c
printf 'inner\n' >"$in/inc_inner.h"
printf '#define E "inc_expand.h"\n#define M E\n#include M\nM\n' | put inc_expand.c
printf 'M\n' >"$in/inc_expand.h"
# An included file that ends inside a comment, a literal and a call.
printf '#define f(x) x\n#include "inc_cut.h"\n) after */ after " after\n' | put inc_cut.c
printf 'f(a /* cut' >"$in/inc_cut.h"

# ---- macro chains and cycles ------------------------------------------------

{ for i in $(seq 0 9999); do printf '#define M%d M%d\n' "$i" $((i + 1)); done; printf 'M0\nM5000\nM9990\n'; } | put chain_10000.c
{ for i in $(seq 0 199); do printf '#define C%d C%d\n' "$i" $(((i + 1) % 200)); done; printf 'C0\nC150\n'; } | put cycle_200.c
# A two-macro cycle that starts after 100 other names are on the disable list.
{ for i in $(seq 0 119); do printf '#define P%d P%d\n' "$i" $((i + 1)); done; printf '#define P120 P119\nP0\n'; } | put cycle_beyond_100.c
{ for i in $(seq 0 999); do printf '#define F%d(x) F%d(x)\n' "$i" $((i + 1)); done; printf '#define F1000(x) x\nF0(1)\n'; } | put chain_function_1000.c
{ for i in $(seq 0 199); do printf '#define G%d(x) G%d(x x)\n' "$i" $(((i + 1) % 200)); done; printf 'G0(a)\n'; } | put cycle_function_200.c
{ printf '#define f(x) x\n'; rep 'f(' 300; printf '1'; rep ')' 300; printf '\n'; } | put nest_args_300.c
{ printf '#define f(x) x\n'; rep 'f(' 600; printf '1'; rep ')' 600; printf '\n'; } | put nest_args_600.c
printf '#define X X\n#define Y Z\n#define Z Y\n#define f(x) f(x) x\n#define g(x) g\nX Y Z f(f(1)) g(1)(2)(3)\n#define h h(\nh h h\n' | put self_reference.c
printf '#define LP (\n#define RP )\n#define f(x) [x]\nf LP 1 RP\nf LP LP RP\n#define g f(\ng 1)\ng g 1))\n' | put unbalanced_expansion.c
printf '#define D #define\nD X 1\nX\n#define H #\nH include "x"\n' | put directive_from_macro.c
printf '#define __LINE__ 1\n#define __FILE__ 2\n#undef __DATE__\n#undef __TIME__\n#define __STDC__ 0\n__LINE__ __FILE__ __DATE__ __TIME__ __STDC__\n#define defined 1\n#if defined X\n#endif\n' | put predefined.c
{ for i in $(seq 0 49999); do printf '#define D%d %d\n' "$i" "$i"; done; printf 'D0 D49999\n'; for i in $(seq 0 49999); do printf '#undef D%d\n' "$i"; done; } | put many_macros.c
{ printf '#define R 1\n'; for i in $(seq 0 9999); do printf '#define R %d\n' "$i"; done; printf 'R\n'; } | put many_redefinitions.c

# ---- #if expressions ---------------------------------------------------------

{ printf '#if '; rep '(' 100000; printf '1'; rep ')' 100000; printf '\n#endif\n'; } | put if_parens_100000.c
{ printf '#if '; rep '(' 100000; printf '\n#endif\n'; } | put if_open_parens.c
{ printf '#if 1'; rep ')' 1000; printf '\n#endif\n'; } | put if_close_parens.c
for n in 49 50 51 60; do
    { printf '#if '; rep '(' "$n"; printf '1'; rep ')' "$n"; printf '\n#endif\n'; } | put "if_parens_$n.c"
done
for n in 49 50 51 99 100 101 1000; do
    { printf '#if '; rep '-' "$n"; printf '1\n#endif\n#if '; rep '!~' "$n"; printf '1\n#endif\n'; } | put "if_unary_$n.c"
    { printf '#if '; rep '1?' "$n"; printf '1'; rep ':1' "$n"; printf '\n#endif\n'; } | put "if_ternary_$n.c"
    { printf '#if 1'; rep '||1&&1|1^1&1==1<1<<1+1*1' "$n"; printf '\n#endif\n'; } | put "if_ladder_$n.c"
    { printf '#if '; rep '1,' "$n"; printf '1\n#endif\n'; } | put "if_values_$n.c"
done
i=0
while IFS= read -r e; do
    printf '#if %s\nyes\n#else\nno\n#endif\n#if 1\n#elif %s\n#endif\n' "$e" "$e" | put "if_expr_$(printf '%02d' $i).c"
    i=$((i + 1))
done <<'EOF'
1/0
1%0
-2147483647-1
(-2147483647-1)/-1
(-2147483647-1)%-1
2147483647+1
-(-2147483647-1)
2147483647*2147483647
1<<31
1<<32
1<<100
1<<-1
1>>-1
-1>>31
99999999999999999999
0xFFFFFFFFFFFFFFFFFFFF
0777777777777777777777
08
0x
1.5
1e10
'abcd'
'\777'
'\xFFFFFFFFF'
''
'
"string"
defined
defined(
defined()
defined X Y
(
)
1 +
+
~
!
?
1 ? 2
1 : 2
1 ? : 2
@ # $ `
1 2 3
,
1,
a.b
a->b
a[1]
a=1
a+=1
++a
a--
...
EOF

# The two stacks are shared by every expression of a run, so bad expressions
# that leave operands or operators behind may pile up over many lines.
i=0
for e in '1 2' '1 )' '(1' '1 ? 2' '1 +' '- 1 1' '1 : 2' 'defined'; do
    rep "#if $e\\n#endif\\n" 300 | put "if_leftover_$i.c"
    i=$((i + 1))
done

# ---- #line -------------------------------------------------------------------

i=0
while IFS= read -r l; do
    printf '#line %s\n__LINE__ __FILE__\n\n#define\n#if\n#endif\nf(\n' "$l" | put "line_$(printf '%02d' $i).c"
    i=$((i + 1))
done <<'EOF'
0
-1
2147483647
2147483648
4294967295
4294967296
99999999999999999999
0x7fffffff
1 "name"
1 name
1 "unterminated
1 ""
1 "a" "b"
1 "\\"
1 "back\slash\name"
abc
""
+5
5 5
EOF
for n in 48 49 50 51 1000; do
    { printf '#line 5 "'; rep L "$n"; printf '"\n__FILE__\n#define\n#include "no_such_file.h"\n'; } | put "line_name_$n.c"
done
# The line number wraps after the largest 32-bit value.
{ printf '#line 2147483646\n'; rep '__LINE__\n' 5; printf '#define\n'; } | put line_wrap.c
printf '#line 4294967295\n__LINE__\n#define\n#line 65535\n__LINE__\n\n__LINE__\n' | put line_wrap16.c

# ---- the marker bytes 0x01-0x05 inside definitions and calls --------------

{
    for m in 01 02 03 04 05; do
        b=$(printf "\\x$m")
        printf '#define O%s %s\n#define P%s x%s\n#define Q%s %s0\n#define F%s(x) x%s\n#define G%s(x) %sx\n#define H%s(x) %s9 x\n' \
            "$m" "$b" "$m" "$b" "$m" "$b" "$m" "$b" "$m" "$b" "$m" "$b"
        printf 'O%s P%s Q%s F%s(1) G%s(1) H%s(1) F%s(%s) G%s(%s%s) a%sb "%s" '"'"'%s'"'"'\n' \
            "$m" "$m" "$m" "$m" "$m" "$m" "$m" "$b" "$m" "$b" "$b" "$b" "$b" "$b"
        printf '#if %s\n#endif\n#ifdef %s\n#endif\n#include "%s"\n#line 1 "%s"\n' "$b" "$b" "$b" "$b"
    done
} | put markers.c
# Each marker at the very end of a text, and ARG and POUND with every
# argument-number byte.
{
    printf '#define E1 \001\n#define E2 \002\n#define f(x) x\001\n#define g(x) x\002\n#define h(x) \003\n'
    printf 'E1 E2 f(1) g(1) h(1)\n'
    perl -e 'for $b (1..255) { next if $b == 10 || $b == 13 || $b == 26 || $b == 92; printf "#define A%d(a,b) \001%c \002%c\nA%d(1,2)\n", $b, $b, $b, $b }'
    printf '#define k(x) \005\n#define K k(1)\nK k(\005) k(\004) k(\005\005)\n'
    printf '#define s(x) #x\ns(\001\060) s(\004) s(\005a)\n'
} | put markers_edges.c

# ---- command lines -----------------------------------------------------------

# args NAME ARG...: one command line case.
cmdline() {
    local name=$1
    shift
    if [ $# -gt 0 ]; then printf '%s\n' "$@" >"$cmd/$name.args"; else : >"$cmd/$name.args"; fi
}
# env NAME LINE...: the environment of the case NAME.
cmdenv() {
    local name=$1
    shift
    printf '%s\n' "$@" >"$cmd/$name.env"
}
# The small input finds one header as written and one in a subdirectory, and
# looks for one that exists nowhere, so every include directory is tried.
printf '#include "small.h"\n#include <small.h>\n#include "sub/deep.h"\n#include "nowhere.h"\nsmall __FILE__\n' >"$cmd/small.c"
printf 'header\n' >"$cmd/small.h"
mkdir -p "$cmd/sub"
printf 'deep\n' >"$cmd/sub/deep.h"

k100=$(rep p 102400)
long_dir=$(rep 'dir/' 25600)
cmdline no_args
cmdline one_arg small.c
cmdline one_arg_option -c small.c
cmdline trailing_d small.c out.o -d
cmdline trailing_s small.c out.o -s
cmdline trailing_u small.c out.o -u
cmdline extra_file small.c out.o third
cmdline same_in_out small.c small.c
cmdline missing_input no_such_input.c out.o
cmdline missing_output_dir small.c no_such_dir/out.o
cmdline empty_args "" ""
cmdline options_only -c -n
cmdline empty_input "" out.o
cmdline lone_on small.c out.o ++
cmdline lone_off small.c out.o --
cmdline bad_trace_char small.c out.o +++x
cmdline trace_name_30 small.c out.o "++$(rep t 30)"
cmdline trace_name_31 small.c out.o "++$(rep t 31)"
cmdline trace_name_1000 small.c out.o "++$(rep t 1000)"
cmdline trace_name_100k small.c out.o "++$k100"
cmdline trace_count_huge small.c out.o ++99999999999999999999x ++4294967296 --7main
cmdline trace_patterns small.c out.o '++*' '--?' '++a*b?c' '++**' '++*?*' '++1*'
cmdline trace_all small.c out.o '++*' ++trace ++dump ++m_stat
cmdline trace_off small.c out.o --trace ++dump
# shellcheck disable=SC2046
cmdline trace_table_full small.c out.o $(for i in $(seq 1 600); do printf -- '++name%d ' "$i"; done)
cmdline trace_bad_names small.c out.o '++a b' '++a-b' '++9' '++_'
cmdline d_long small.c out.o -d "X=$k100"
# -d values past the 1000-byte work areas that are expanded: as text, in a
# call's argument, stringized, pasted, and in #if.
printf 'X\nY\nf(X) s(Y) p(X)\n#if X\n#endif\n#if Y\n#endif\n' >"$cmd/uses_d.c"
printf '#define f(a) [a a]\n#define s(a) #a\n#define p(a) a ## a\n' >>"$cmd/uses_d.c"
printf 'f(X) s(Y) p(X) f(Y)\n' >>"$cmd/uses_d.c"
cmdline d_long_used uses_d.c out.o -d "X=$k100" -d "Y=$(rep '1+' 600)1"
cmdline d_1001_used uses_d.c out.o -d "X=$(rep x 1001)" -d "Y=$(rep '(' 1001)"
cmdline d_long_name small.c out.o -d "$k100=1"
cmdline d_odd small.c out.o -d = -d =x -d 1abc=2 -d "a b=c" -d X==Y -d X -d X=1 -d X=2
cmdline u_long small.c out.o -u "$k100"
cmdline u_many small.c out.o -u __LINE__ -u __FILE__ -u __DATE__ -u __TIME__ -u __STDC__ -u small
cmdline s_long small.c out.o -s "$k100"
cmdline s_long_dirs small.c out.o -s "$long_dir"
# shellcheck disable=SC2046 # the options are meant to split into words
cmdline s_20 small.c out.o $(for i in $(seq 1 20); do printf -- '-s d%d ' "$i"; done)
# shellcheck disable=SC2046
cmdline s_21 small.c out.o $(for i in $(seq 1 21); do printf -- '-s d%d ' "$i"; done)
cmdline s_empty small.c out.o -s "" -s / -s .
# shellcheck disable=SC2046
cmdline many_options small.c out.o $(rep '-c -n -x ' 3000)
cmdline input_long "$k100.c" out.o
cmdline output_long small.c "$k100.o"
cmdline input_dir . out.o
cmdline output_dir small.c .
cmdline output_devnull small.c /dev/null
cmdline include_long small.c out.o
cmdenv include_long "INCLUDE=$k100"
cmdline include_long_dirs small.c out.o
cmdenv include_long_dirs "INCLUDE=$long_dir"
for n in 199 200 201; do
    cmdline "include_$n" small.c out.o
    cmdenv "include_$n" "INCLUDE=$(rep i "$n")"
done
cmdline include_20 small.c out.o -s extra
cmdenv include_20 "INCLUDE=$(for i in $(seq 1 19); do printf 'i%d;' "$i"; done)i20"
cmdline include_21 small.c out.o
cmdenv include_21 "INCLUDE=$(for i in $(seq 1 20); do printf 'i%d;' "$i"; done)i21"
cmdline include_separators small.c out.o
cmdenv include_separators "INCLUDE=;;;"
cmdline include_empty small.c out.o
cmdenv include_empty "INCLUDE="
cmdline include_many_semicolons small.c out.o
cmdenv include_many_semicolons "INCLUDE=$(rep ';' 100000)"
cmdline stdin_ctrl_c small.c out.o
printf '\003' >"$cmd/stdin_ctrl_c.stdin"
cmdline stdin_high_ctrl_c small.c out.o
printf 'abc\203' >"$cmd/stdin_high_ctrl_c.stdin"
cmdline stdin_keys small.c out.o
rep 'k' 100000 >"$cmd/stdin_keys.stdin"
