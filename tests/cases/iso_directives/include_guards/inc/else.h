/*
 * The #else gives a second include text of its own, again in place of first_time, so the file
 * cannot be passed over.
 */
#ifndef ELSE_H
#define ELSE_H
int first_time;
#else
int again;
#endif
