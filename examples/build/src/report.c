/* The demo's printed report.  vorn knows no system header directories, so
   the one library function used is declared here. */
#include "report.h"

int printf(const char *format, ...);

void report_begin(const char *name)
{
    printf("%s\n", name);
}

void report_area(const char *what, int area)
{
    printf("%-10s %3d\n", what, area);
}

void report_count(int count)
{
    printf("%d shapes\n", count);
}
