/* A guard after a comment. */
#ifndef PLAIN_H
#define PLAIN_H
int plain;
#endif /* PLAIN_H */
// and a comment after it
