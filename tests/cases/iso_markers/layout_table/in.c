/* Mixes calls that span lines, macros that expand to nothing, tabs and a run of blank lines, to
   show where spaces and line breaks fall. */
#define h(x) x
#define E
#define O o
h(
1
) s
h(
2
)t
h(
3
) O
h(
4
)O u
E
  v E w
E x
  O
h(5) O
	tabbed	line
#define f(a) [a]
    y = f(1
) z;
/* O touches a minus on each side but is still a token of its own, so it expands to o. */
w -O- f(  x  )









after_gap __LINE__
#define EMPTY
int a = EMPTY \
			value;
EMPTY \
   two;
