/*
 * Declares the demo's integer area functions and shape constants.
 */
#ifndef SHAPES_H
#define SHAPES_H

/* The argument is evaluated twice, so it must have no side effects. */
#define SQUARE(x) ((x) * (x))
#define SHAPE_COUNT 2

int area_square(int side);
int area_rect(int width, int height);

#endif
