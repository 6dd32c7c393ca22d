/* Include search: run from this directory with
     vorn main.c main.i -s include                               */
#include "util.h"

int main(void)
{
    return MAX(limit, 10);
}
