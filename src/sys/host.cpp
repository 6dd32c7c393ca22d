// The host layer: the operating system's services as the rest of the
// program needs them, on POSIX.
//
// Files.  A backslash in a file name is a directory separator, as '/' is;
// each name handed to the operating system is translated into a local copy
// with '/' in its place, while the program's own copy, printed in messages
// and traces, keeps the name as the user wrote it.  Opening for input accepts only a regular file: a directory,
// a device or a pipe fails like a file that cannot be opened (opened without
// waiting, so a pipe with no writer cannot hang the run); why an open failed
// is kept (host_open_why) -- no such file, no free descriptor, no permission
// to read, not a regular file -- so that each is reported as what it is.
// The main input is opened once, ahead of the output, and held for its
// open (host_hold).  The device and inode of the file opened last and of the
// output are kept while their handles are open, so that the check of each
// include against the output (host_same_handle) makes no call of its own.  Creating the output lies in host_output.cpp: a regular
// file is written under a temporary name and renamed over the named one at
// the end of the run, anything else in place.  Writes are in text mode:
// every newline is stored as carriage return and newline, and the caller is
// told its own byte count.  Reads and writes go on after an interrupted
// call.
//
// The keyboard.  A poll must never wait, and it runs at every line, so its
// common path makes no system call: standard input is read in blocks when
// bytes are there and handed out one byte per poll; its end, once seen, is
// remembered; and when a look found nothing, the next look waits until about
// a millisecond has passed on a clock read without a system call.  The first
// poll always looks.  A terminal is read only by the foreground job, as a
// read from the background would stop the process.
//
// Signals.  Ctrl-C at a terminal arrives as SIGINT, whose handler only notes
// it; the next poll then reports the key 3, so the run ends through the
// orderly abort path with its output file closed.  SIGTERM and SIGHUP are
// taken the same way, and once the clean-up is done the process ends by the
// signal's default action, so that whoever sent it sees it.  A signal that is
// ignored at start-up stays ignored.  The reader also looks at the noted
// signal whenever it fills its buffer, so that a long line without a newline
// is stopped too.  A run that cannot reach a poll -- blocked in a write to a
// stalled reader, or still not at one a second after the signal, as a
// one-second alarm armed by the first handler shows -- or that gets a second
// signal before or during its clean-up, is stopped in the handler: the output
// buffer and its END_FILE byte are written with plain write calls that do not
// wait, the output takes its name (host_output_stop), and the process ends
// with status 1 (by the default action of SIGTERM and SIGHUP); where even
// that cannot be done, because the output is mid-write or its reader takes
// nothing, by the signal's default action.
// Console text still buffered is lost in that case only.
//
// SIGPIPE and SIGXFSZ are ignored: a console whose reader has gone loses its
// text and changes nothing else, and a file size limit shows as a failed
// write like a full disk.  Descriptors 0, 1 and 2 are made open at start-up
// (on /dev/null when closed), so that no file the run opens can take the
// place of the console.
//
// The stack: how much it may still grow is read once, at start-up, from the
// soft limit of its size and what it already holds, so that the nesting of
// macro expansions can stop short of it.
//
// The clock: the local time as "Www Mmm DD hh:mm:ss YYYY\n", built here from
// the broken-down time with English names, whatever the locale; when the
// clock cannot be read the text is all question marks in the same shape.
// When SOURCE_DATE_EPOCH is set, the clock stands still at that many seconds
// after 1970 in UTC, so that __DATE__ and __TIME__ are the same in every
// build of the same sources; it is read once at start-up, and a value that
// is not a whole number from 0 to the last second of the year 9999 ends the
// run with a message and status 1 before anything is opened.
//
// The list of opened files.  When VORN_OPENED_FD names an open descriptor,
// the name of every input file the run opens (the main input and each
// include, as handed to the operating system) is written there as it is
// opened, each followed by a NUL, in one write of its own; nothing else
// changes.  A failed write is reported once on the console and makes the
// run end with status 1, so that no one takes an incomplete list as whole.
// A value that is not an open descriptor ends the run at start-up.

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>

#include <fcntl.h>
#include <poll.h>
#include <sys/auxv.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "sys/sys.h"

// ---- file names ----

// A copy of name with every backslash turned into '/'; nullptr when no
// memory is to be had.  The caller frees it.
char* host_name(const char* name) {
    size_t n = std::strlen(name);
    char* copy = static_cast<char*>(std::malloc(n + 1));
    if (copy == nullptr) return nullptr;
    for (size_t i = 0; i < n; i++) copy[i] = name[i] == '\\' ? '/' : name[i];
    copy[n] = '\0';
    return copy;
}

// ---- files ----

static int open_errno;  // why the last host_open failed, or 0

// The device and inode of two open handles, kept until the handle is closed:
// the file host_open opened last (from the look it takes at every file it
// opens) and the other handle host_same_handle was asked about, the output.
// Each include is checked against the output, and with these the check
// makes no call of its own.  An open handle's file never changes.
struct host_ident {
    int32_t fd = -1;
    dev_t dev = 0;
    ino_t ino = 0;
};
static host_ident opened_ident, other_ident;

// Forgets what was kept of fd, which is being closed.
static void forget_ident(int32_t fd) {
    if (opened_ident.fd == fd) opened_ident.fd = -1;
    if (other_ident.fd == fd) other_ident.fd = -1;
}

// The input opened ahead of the output by host_hold, kept for the first
// host_open of the same name; -1 when none is held.
static int32_t held_fd = -1;
static char* held_name;

// Opens an existing regular file read-only; -1 for anything else.
int32_t host_open(const char* name) {
    if (held_fd >= 0 && std::strcmp(name, held_name) == 0) {
        int32_t fd = held_fd;
        held_fd = -1;
        std::free(held_name);
        held_name = nullptr;
        return fd;
    }
    open_errno = 0;
    char* path = host_name(name);
    if (path == nullptr) return -1;
    int fd;
    do {
        fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    std::free(path);
    if (fd < 0) {
        open_errno = errno;
        return -1;
    }
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        open_errno = ENODEV;  // there, but not a regular file
        return -1;
    }
    opened_ident = {fd, st.st_dev, st.st_ino};
    // Regular files never wait; the flag is cleared all the same so that
    // reads behave plainly.
    int fl = fcntl(fd, F_GETFL);
    if (fl >= 0) fcntl(fd, F_SETFL, fl & ~O_NONBLOCK);
    return fd;
}

// Opens the main input before the output is created and holds it for the
// host_open of the same name, so that the input is opened once: what was
// found readable is what is read, and an input that cannot be opened, for
// want of a descriptor too, is known before the output is touched.  The
// lowest free descriptor is kept back meanwhile, so that the output, created
// next, takes the number it would have taken before the input, and the
// input the one after it.  1 when the input is held.
int16_t host_hold(const char* name) {
    open_errno = 0;
    int spare = fcntl(0, F_DUPFD_CLOEXEC, 0);
    if (spare < 0) {
        open_errno = errno;
        return 0;
    }
    int32_t fd = host_open(name);
    close(spare);
    if (fd < 0) return 0;
    size_t n = std::strlen(name);
    held_name = static_cast<char*>(std::malloc(n + 1));
    if (held_name == nullptr) {
        forget_ident(fd);
        close(fd);
        return 0;
    }
    std::memcpy(held_name, name, n + 1);
    held_fd = fd;
    return 1;
}

// 1 when the last failed host_open, host_hold or host_creat failed for want
// of a free descriptor.
int16_t host_open_no_handle() { return open_errno == EMFILE || open_errno == ENFILE; }

// Notes why the last open failed (0: it did not), for host_open_no_handle.
void host_note_open_error(int err) { open_errno = err; }

// Why the last host_open failed, as HOST_OPEN_ABSENT ... HOST_OPEN_NOT_REGULAR.
int16_t host_open_why() {
    switch (open_errno) {
    case EMFILE:
    case ENFILE:
        return HOST_OPEN_NO_HANDLE;
    case EACCES:
    case EPERM:
        return HOST_OPEN_DENIED;
    case ENODEV:  // also a device without its driver
    case ENXIO:   // a socket, or a device that is not there
    case EOPNOTSUPP:
        return HOST_OPEN_NOT_REGULAR;
    default:
        return HOST_OPEN_ABSENT;
    }
}

// Read-ahead.  The program reads its files in blocks of a few kilobytes; the
// file being read is read here in larger pieces, and each call is served
// from them with exactly the bytes, and the counts, that a read of its own
// would give a regular file: full blocks, a short one at the end, then 0.
// Only one file is read ahead at a time: when another is read (an include
// begins or ends), the unread part is given back to the first by moving its
// offset back, so the file offset is always where plain reads would have
// left it.  Closing a file drops its read-ahead.
constexpr size_t READ_AHEAD = 64 * 1024;
static uint8_t ra_buf[READ_AHEAD];
static int32_t ra_fd = -1;  // the file read ahead, or -1
static size_t ra_pos;       // next unread byte of ra_buf
static size_t ra_len;       // bytes in ra_buf

// Gives the unread part of the read-ahead back to its file and drops it.
static void ra_release() {
    if (ra_fd >= 0 && ra_pos < ra_len)
        lseek(ra_fd, -static_cast<off_t>(ra_len - ra_pos), SEEK_CUR);
    ra_fd = -1;
    ra_pos = 0;
    ra_len = 0;
}

// Reads up to n bytes: the count, 0 at the end, -1 on an error.
int32_t host_read(int32_t fd, uint8_t* buf, sys_bufsize n) {
    if (fd != ra_fd) {
        ra_release();
        ra_fd = fd;
    }
    size_t got = 0;
    while (got < n) {
        if (ra_pos == ra_len) {
            ssize_t r;
            do {
                r = read(fd, ra_buf, READ_AHEAD);
            } while (r < 0 && errno == EINTR);
            if (r < 0) return got > 0 ? static_cast<int32_t>(got) : -1;
            if (r == 0) break;
            ra_pos = 0;
            ra_len = static_cast<size_t>(r);
        }
        size_t take = ra_len - ra_pos;
        if (take > n - got) take = n - got;
        std::memcpy(buf + got, ra_buf + ra_pos, take);
        ra_pos += take;
        got += take;
    }
    return static_cast<int32_t>(got);
}

// Writes all of len bytes; 0 when they all went out, -1 on an error.
static int write_all(int fd, const uint8_t* p, size_t len) {
    while (len > 0) {
        ssize_t w = write(fd, p, len);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return -1;
        p += w;
        len -= static_cast<size_t>(w);
    }
    return 0;
}

// Writes n bytes in text mode, each newline stored as CR LF; n when all
// went out, -1 on an error.  A block of the output buffer goes out in one
// write, however many of its bytes are newlines; a longer text in pieces of
// that size.
int32_t host_write(int32_t fd, const uint8_t* buf, sys_bufsize n) {
    static uint8_t text[2 * SYS_OUT_BUFSIZE];  // room for a block that is all newlines
    const uint8_t* p = buf;
    const uint8_t* all = buf + n;
    while (p < all) {
        const uint8_t* end = all - p > SYS_OUT_BUFSIZE ? p + SYS_OUT_BUFSIZE : all;
        size_t k = 0;
        // Each line goes across in one copy, its newline behind a carriage return.
        while (p < end) {
            const uint8_t* nl = static_cast<const uint8_t*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
            size_t len = static_cast<size_t>((nl != nullptr ? nl : end) - p);
            std::memcpy(text + k, p, len);
            k += len;
            p += len;
            if (nl != nullptr) {
                text[k++] = '\r';
                text[k++] = '\n';
                p++;
            }
        }
        if (write_all(fd, text, k) != 0) return -1;
    }
    return static_cast<int32_t>(n);
}

// Closes a handle; 0, or -1 on an error.
int32_t host_close(int32_t fd) {
    forget_ident(fd);
    if (fd == ra_fd) {
        ra_fd = -1;
        ra_pos = 0;
        ra_len = 0;
    }
    return close(fd) == 0 ? 0 : -1;
}

// 1 when both names exist and name the same file.
int16_t host_same_file(const char* a, const char* b) {
    char* pa = host_name(a);
    char* pb = host_name(b);
    int16_t same = 0;
    struct stat sa, sb;
    if (pa != nullptr && pb != nullptr && stat(pa, &sa) == 0 && stat(pb, &sb) == 0)
        same = sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    std::free(pa);
    std::free(pb);
    return same;
}

// The device and inode of the open handle fd, from what is kept or from a
// look that is then kept as the other handle; false when it cannot be had.
static bool ident_of(int32_t fd, host_ident* id) {
    if (fd >= 0 && opened_ident.fd == fd) {
        *id = opened_ident;
        return true;
    }
    if (fd >= 0 && other_ident.fd == fd) {
        *id = other_ident;
        return true;
    }
    struct stat st;
    if (fstat(fd, &st) != 0) return false;
    *id = {fd, st.st_dev, st.st_ino};
    other_ident = *id;
    return true;
}

// 1 when two open handles are one file (same device and inode).
int16_t host_same_handle(int32_t a, int32_t b) {
    host_ident ia, ib;
    return ident_of(a, &ia) && ident_of(b, &ib) && ia.dev == ib.dev && ia.ino == ib.ino;
}

// host_write for a stop in a signal handler: async-signal-safe and never
// waiting.  The handle is made non-blocking first (it is the program's own
// open file, shared with nobody), so a reader that takes nothing makes the
// write fail instead of hanging; 0 when all of it went out, else -1.
int32_t host_write_now(int32_t fd, const uint8_t* buf, sys_bufsize n) {
    int fl = fcntl(fd, F_GETFL);
    if (fl < 0 || fcntl(fd, F_SETFL, fl | O_NONBLOCK) < 0) return -1;
    uint8_t text[512];
    size_t i = 0;
    while (i < n) {
        size_t k = 0;
        for (; i < n && k + 2 <= sizeof text; i++) {
            if (buf[i] == '\n') text[k++] = '\r';
            text[k++] = buf[i];
        }
        if (write_all(fd, text, k) != 0) return -1;
    }
    return 0;
}

// ---- signals ----

// The signal a handler noted and no poll has taken yet, and the one a poll
// took; 0 for none.  The handler reads both, so they are lock-free atomics.
static std::atomic<int> sig_pending;
static std::atomic<int> sig_taken;
static_assert(std::atomic<int>::is_always_lock_free, "the handler's flags must be lock-free");
constexpr unsigned SIG_GRACE_S = 1;  // seconds a noted signal may wait for a poll

// Ends the process by the default action of sig; async-signal-safe.
[[noreturn]] static void die_by(int sig) {
    signal(sig, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(sig);
    _exit(1);  // only if the signal did not end the process
}

// The stop in the handler, for a run that does not come to a poll in time
// or gets a second signal: the output is closed as far as that can be done
// without waiting, then the process ends (see the head of this file).
[[noreturn]] static void stop_now(int sig) {
    bool closed = sysostop() != 0;
    host_output_stop();
    if (sig == SIGINT && closed) _exit(1);
    die_by(sig);
}

// SIGINT, SIGTERM, SIGHUP: noted for the next poll, with the alarm as the
// deadline; a second one stops the run at once.  SIGALRM: the deadline.
static void on_signal(int sig) {
    int saved = errno;
    int first = sig_pending.load(std::memory_order_relaxed);
    if (first == 0) first = sig_taken.load(std::memory_order_relaxed);
    if (sig == SIGALRM) {
        if (first != 0) stop_now(first);
    } else if (first != 0) {
        stop_now(first);
    } else {
        sig_pending.store(sig, std::memory_order_relaxed);
        alarm(SIG_GRACE_S);
    }
    errno = saved;
}

// 1 while a signal waits for a poll.
int16_t host_stop_pending() { return sig_pending.load(std::memory_order_relaxed) != 0; }

// ---- keyboard ----

constexpr int KEY_BLOCK = 256;           // bytes of standard input read at once
constexpr long KEY_RECHECK_NS = 1000000; // least gap between two empty looks

static uint8_t key_buf[KEY_BLOCK];
static int key_pos;
static int key_len;
static bool key_ended;             // standard input has no more bytes to give
static bool key_idle;              // the last look found nothing waiting
static int key_tty = -1;           // standard input is a terminal: 1, not: 0, not yet asked: -1
static struct timespec key_last;   // when that look was made

// Nanoseconds from a to b.
static long long ns_between(const struct timespec& a, const struct timespec& b) {
    return (static_cast<long long>(b.tv_sec) - a.tv_sec) * 1000000000LL + (b.tv_nsec - a.tv_nsec);
}

// Whether standard input may be read: a terminal only by the foreground job,
// since a read from the background would stop the process.
static bool key_foreground() {
    if (key_tty < 0) key_tty = isatty(0) ? 1 : 0;
    return key_tty == 0 || tcgetpgrp(0) == getpgrp();
}

// 0 when no key is waiting, else the waiting byte, taken off standard input;
// a noted signal is taken as the key 3.
int16_t host_key() {
    int sig = sig_pending.load(std::memory_order_relaxed);
    if (__builtin_expect(sig != 0, 0)) {
        sig_taken.store(sig, std::memory_order_relaxed);  // before the note goes
        sig_pending.store(0, std::memory_order_relaxed);
        return 3;
    }
    if (key_pos < key_len) return key_buf[key_pos++];
    if (key_ended) return 0;

    // The last look found nothing and was made lately: do not ask again yet.
    struct timespec now;
    bool have_now = clock_gettime(CLOCK_MONOTONIC_COARSE, &now) == 0;
    if (key_idle && have_now && ns_between(key_last, now) < KEY_RECHECK_NS) return 0;

    struct pollfd pfd;
    pfd.fd = 0;
    pfd.events = POLLIN;
    pfd.revents = 0;
    int r = poll(&pfd, 1, 0);
    if (r > 0 && (pfd.revents & POLLNVAL)) {  // no standard input at all
        key_ended = true;
        return 0;
    }
    if (r > 0 && (pfd.revents & (POLLIN | POLLHUP | POLLERR)) && key_foreground()) {
        ssize_t n = read(0, key_buf, sizeof key_buf);
        if (n > 0) {  // a block: hand out its first byte now, the rest poll by poll
            key_idle = false;
            key_len = static_cast<int>(n);
            key_pos = 1;
            return key_buf[0];
        }
        if (n == 0 || (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK)) {
            key_ended = true;  // end of file, closed pipe, or a descriptor that fails
            return 0;
        }
    }
    // Nothing waiting (or the look was interrupted): look again later.
    key_idle = have_now;
    if (have_now) key_last = now;
    return 0;
}

// ---- clock ----

static bool epoch_set;    // SOURCE_DATE_EPOCH gave the time
static time_t epoch_time;

// The value of SOURCE_DATE_EPOCH as seconds, or -1 when it is not a whole
// number from 0 to 9999-12-31 23:59:59 UTC.
static long long epoch_seconds(const char* text) {
    constexpr long long EPOCH_MAX = 253402300799LL;
    static_assert(EPOCH_MAX <= std::numeric_limits<time_t>::max(), "time_t holds every year to 9999");
    if (*text == '\0') return -1;
    long long v = 0;
    for (const char* p = text; *p != '\0'; p++) {
        if (*p < '0' || *p > '9') return -1;
        v = v * 10 + (*p - '0');
        if (v > EPOCH_MAX) return -1;
    }
    return v;
}

// Writes v as two digits.
static void two_digits(char* p, int v) {
    p[0] = static_cast<char>('0' + v / 10);
    p[1] = static_cast<char>('0' + v % 10);
}

// The local time as "Www Mmm DD hh:mm:ss YYYY\n".
void host_clock(char out[26]) {
    static constexpr char days[7][4] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr char months[12][4] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    static constexpr char unknown[26] = "??? ??? ?? ??:??:?? ????\n";
    static_assert(sizeof unknown == 26, "the clock text is 25 characters and a NUL");

    std::memcpy(out, unknown, sizeof unknown);
    struct tm tm;
    if (epoch_set) {
        time_t t = epoch_time;
        if (gmtime_r(&t, &tm) == nullptr) return;
    } else {
        time_t t = time(nullptr);
        if (t == static_cast<time_t>(-1) || localtime_r(&t, &tm) == nullptr) return;
    }
    int year = tm.tm_year + 1900;
    if (tm.tm_wday < 0 || tm.tm_wday > 6 || tm.tm_mon < 0 || tm.tm_mon > 11 || tm.tm_mday < 1 ||
        tm.tm_mday > 31 || tm.tm_hour < 0 || tm.tm_hour > 23 || tm.tm_min < 0 || tm.tm_min > 59 ||
        tm.tm_sec < 0 || tm.tm_sec > 60 || year < 0 || year > 9999)
        return;  // a time that does not fit the text counts as unreadable

    std::memcpy(out, days[tm.tm_wday], 3);
    out[3] = ' ';
    std::memcpy(out + 4, months[tm.tm_mon], 3);
    out[7] = ' ';
    two_digits(out + 8, tm.tm_mday);
    out[10] = ' ';
    two_digits(out + 11, tm.tm_hour);
    out[13] = ':';
    two_digits(out + 14, tm.tm_min);
    out[16] = ':';
    two_digits(out + 17, tm.tm_sec);
    out[19] = ' ';
    two_digits(out + 20, year / 100);
    two_digits(out + 22, year % 100);
    out[24] = '\n';
    out[25] = '\0';
}

// ---- the list of opened files ----

static int opened_fd = -1;  // VORN_OPENED_FD, or -1
static bool opened_lost;    // a name could not be written there

// Writes the name of an input file just opened to the list, if one is kept.
void host_note_open(const char* name) {
    if (opened_fd < 0 || opened_lost) return;
    char* path = host_name(name);
    if (path == nullptr || write_all(opened_fd, reinterpret_cast<const uint8_t*>(path),
                                     std::strlen(path) + 1) != 0) {
        opened_lost = true;
        printf("Can not write the list of opened files.\n");
    }
    std::free(path);
}

// The descriptor VORN_OPENED_FD names, or -1 when it is not a number that
// names an open descriptor.
static int opened_descriptor(const char* text) {
    if (*text == '\0') return -1;
    long v = 0;
    for (const char* p = text; *p != '\0'; p++) {
        if (*p < '0' || *p > '9') return -1;
        v = v * 10 + (*p - '0');
        if (v > 1000000000L) return -1;
    }
    int fd = static_cast<int>(v);
    return fcntl(fd, F_GETFD) == -1 ? -1 : fd;
}

// ---- memory ----

// A zero-filled block of size bytes (at least one), or nullptr.
void* host_alloc(uint32_t size) { return std::calloc(1, size == 0 ? 1 : size); }

// Releases a block from host_alloc.
void host_free(void* p) { std::free(p); }

// ---- environment and process ----

// The value of an environment variable, or nullptr when it is not set.
const char* host_getenv(const char* name) { return std::getenv(name); }

// The last exit handler: the output takes its name if no close did that
// (see host_output.cpp); after a terminating signal was taken and the run
// cleaned up, the process ends by the signal's default action.
static void host_at_exit() {
    host_output_stop();  // a way out that closed nothing still puts the output in place
    int sig = sig_taken.load(std::memory_order_relaxed);
    if (sig != SIGTERM && sig != SIGHUP) return;
    fflush(stdout);
    die_by(sig);
}

// Sets up the standard descriptors, the console, and the signals.
void host_init() {
    for (int fd = 0; fd <= 2; fd++) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        int got = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        if (got >= 0 && got != fd) {  // cannot happen: the lowest free number is fd
            dup2(got, fd);
            close(got);
        }
    }

    static char out_buf[1 << 16];
    if (isatty(1))
        setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
    else
        setvbuf(stdout, out_buf, _IOFBF, sizeof out_buf);

    // Registered before any other exit handler, so that it runs last.
    std::atexit(host_at_exit);

    signal(SIGPIPE, SIG_IGN);
    signal(SIGXFSZ, SIG_IGN);
    struct sigaction sa;
    std::memset(&sa, 0, sizeof sa);
    sa.sa_handler = on_signal;
    sigemptyset(&sa.sa_mask);
    static constexpr int stops[] = {SIGINT, SIGTERM, SIGHUP};
    for (int sig : stops) sigaddset(&sa.sa_mask, sig);
    sigaddset(&sa.sa_mask, SIGALRM);
    sa.sa_flags = SA_RESTART;
    for (int sig : stops) {
        struct sigaction old;
        if (sigaction(sig, nullptr, &old) == 0 && !(old.sa_flags & SA_SIGINFO) &&
            old.sa_handler == SIG_IGN)
            continue;  // ignored at start-up: stays so
        sigaction(sig, &sa, nullptr);
    }
    sigaction(SIGALRM, &sa, nullptr);

    const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
    if (epoch != nullptr) {
        long long v = epoch_seconds(epoch);
        if (v < 0) {
            printf("SOURCE_DATE_EPOCH is not a number of seconds from 0 to 253402300799: %s\n", epoch);
            host_exit(1);
        }
        epoch_set = true;
        epoch_time = static_cast<time_t>(v);
    }
    const char* opened = std::getenv("VORN_OPENED_FD");
    if (opened != nullptr) {
        opened_fd = opened_descriptor(opened);
        if (opened_fd < 0) {
            printf("VORN_OPENED_FD is not an open descriptor: %s\n", opened);
            host_exit(1);
        }
    }
}

// Flushes the console and ends the process.
void host_exit(int status) {
    if (opened_lost) status = 1;  // the list of opened files is incomplete
    fflush(stdout);
    std::exit(status);
}

// ---- the stack ----
//
// The bytes by which the stack may still grow below this routine's frame: the
// soft limit of its size (HOST_STACK_CAP where it is unlimited or cannot be
// read) less what the stack already holds.  The system puts the program's
// file name at the very top of the stack, with one pointer above it, so what
// it holds runs from there down to the caller's frame; that includes the
// arguments, the environment and the random gap the system leaves below
// them.  0 when the stack holds more than the limit allows.  (Only the
// routine's own frame can be asked for its address safely; the caller's lies
// just above it.)
int64_t host_stack_room() {
    constexpr int64_t HOST_STACK_CAP = int64_t{8} << 20;
    int64_t limit = HOST_STACK_CAP;
    struct rlimit rl;
    if (getrlimit(RLIMIT_STACK, &rl) == 0 && rl.rlim_cur != RLIM_INFINITY)
        limit = rl.rlim_cur < static_cast<rlim_t>(INT64_MAX) ? static_cast<int64_t>(rl.rlim_cur) : INT64_MAX;
    const uintptr_t here = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
    const char* name = reinterpret_cast<const char*>(getauxval(AT_EXECFN));
    int64_t used = 0;
    if (name != nullptr) {
        const uintptr_t top = reinterpret_cast<uintptr_t>(name) + std::strlen(name) + 1 + sizeof(void*);
        // A name that is not above the frame, or far above it, is not on
        // this stack: nothing is known of what it holds.
        if (top > here && top - here < static_cast<uintptr_t>(HOST_STACK_CAP))
            used = static_cast<int64_t>(top - here);
    }
    return limit > used ? limit - used : 0;
}
