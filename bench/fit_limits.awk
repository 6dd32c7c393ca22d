# fit_limits.awk: makes a C source fit a preprocessor whose replacement texts
# are limited to 999 bytes, without moving any line.
#
# Each logical line (physical lines joined by backslash-newline) is looked
# at as a whole.  A #define whose logical line is longer than 900 bytes is
# replaced by a short definition of the same name and parameter list, with
# the text 0, followed by one empty line for every further physical line it
# spanned, so that every other line keeps its number.  Everything else is
# copied byte for byte.  On sqlite3.c this touches a handful of table
# initialisers and helper macros; every tool in the comparison is then given
# the same fitted file.
{
    orig = $0
    line = $0
    n = 1
    while (line ~ /\\$/ && (getline nxt) > 0) {
        line = substr(line, 1, length(line) - 1) " " nxt
        orig = orig "\n" nxt
        n++
    }
    if (length(line) > 900 && line ~ /^[ \t]*#[ \t]*define[ \t]/) {
        match(line, /^[ \t]*#[ \t]*define[ \t]+[A-Za-z_][A-Za-z_0-9]*(\([^)]*\))?/)
        print substr(line, RSTART, RLENGTH) " 0"
        for (i = 1; i < n; i++) print ""
    } else {
        print orig
    }
}
