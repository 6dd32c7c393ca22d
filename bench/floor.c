/* floor IN OUT
 *
 * The least work a pass over a source file can do, as a yardstick for the
 * speed measurement: reads IN in 64 KB blocks, finds each newline with
 * memchr and writes the text to OUT with CR LF line ends, one write per
 * block.  It knows nothing of C; whatever a preprocessor takes beyond this
 * is its own work.
 */
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

enum { BLOCK = 64 * 1024 };

static char in[BLOCK];
static char out[2 * BLOCK]; /* a block of nothing but newlines doubles */

static int put(int fd, const char *p, size_t n) {
    while (n > 0) {
        ssize_t w = write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        p += w;
        n -= (size_t)w;
    }
    return 0;
}

int main(int argc, char **argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: floor in out\n");
        return 2;
    }
    int fd = open(argv[1], O_RDONLY);
    if (fd < 0) {
        perror(argv[1]);
        return 1;
    }
    int od = open(argv[2], O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (od < 0) {
        perror(argv[2]);
        return 1;
    }
    for (;;) {
        ssize_t n = read(fd, in, BLOCK);
        if (n < 0) {
            if (errno == EINTR) continue;
            perror(argv[1]);
            return 1;
        }
        if (n == 0) break;
        const char *p = in, *end = in + n;
        char *o = out;
        while (p < end) {
            const char *nl = memchr(p, '\n', (size_t)(end - p));
            const char *stop = nl ? nl : end;
            memcpy(o, p, (size_t)(stop - p));
            o += stop - p;
            if (!nl) break;
            *o++ = '\r';
            *o++ = '\n';
            p = nl + 1;
        }
        if (put(od, out, (size_t)(o - out)) < 0) {
            perror(argv[2]);
            return 1;
        }
    }
    if (close(od) < 0) {
        perror(argv[2]);
        return 1;
    }
    return 0;
}
