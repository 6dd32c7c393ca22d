/* The demo program; its parts come from the other files. */
#include "shapes.h"
#include "report.h"
#include "settings.h"

int main(void)
{
    report_begin(PROGRAM_NAME);
    report_area("square", area_square(3));
    report_area("rectangle", area_rect(2, 5));
    report_count(SHAPE_COUNT);
    return 0;
}
