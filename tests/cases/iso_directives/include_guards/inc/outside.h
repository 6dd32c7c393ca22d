/*
 * The last declaration lies outside the guard and comes out at every include, even with OUTSIDE_H
 * defined.
 */
#ifndef OUTSIDE_H
#define OUTSIDE_H
int outside;
#endif
int after_the_guard;
