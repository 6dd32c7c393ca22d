/* The areas of the shapes the demo knows. */
#include "shapes.h"

int area_square(int side)
{
    return SQUARE(side);
}

int area_rect(int width, int height)
{
    return width * height;
}
