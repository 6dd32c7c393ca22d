/*
 * Declares the demo's printed lines: a name, padded areas and a count.
 */
#ifndef REPORT_H
#define REPORT_H

void report_begin(const char *name);
void report_area(const char *what, int area);
void report_count(int count);

#endif
