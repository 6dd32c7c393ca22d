/*
 * Reaches plain.h by another path from inside its own guard; while PLAIN_H is defined, only nested
 * comes out.
 */
#ifndef NESTED_H
#define NESTED_H
#include "../inc/plain.h"
int nested;
#endif
