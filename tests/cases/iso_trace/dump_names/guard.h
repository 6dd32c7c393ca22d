/*
 * Guards the whole file: the first include defines GUARD_H and gives guard_h, and later ones give
 * nothing while it is defined.
 */
#ifndef GUARD_H
#define GUARD_H
guard_h
#endif
