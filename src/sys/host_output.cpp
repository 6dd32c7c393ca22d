// The host layer's side of the output file: where the output is written and
// how it takes the place of the named file.
//
// A regular output file (or a name that does not exist yet) is written
// under a temporary name in the same directory and renamed over the named
// file when the run ends, so that no file the run reads -- an include that
// is the output file's old self among them -- changes while the run goes
// on, and two runs that write one output at once leave one whole output,
// the last one's.  A symbolic link is followed: the temporary lies beside
// the file it points to, and that file is replaced, the link kept.  The
// temporary is ".NAME.vorn-PID-N", made with O_EXCL, N counting up from 0
// past names that are taken.  It takes the named file's permission bits,
// a read-only file's too (the run writes through the handle it opened, so
// no permission is changed along the way), and its owner and group; a new
// file gets 0666 less the umask, as a plain create would.
//
// The rename is the end of every run that created the output, whatever the
// run's outcome: after a fatal error or an abort the named file holds what
// the run wrote, as it would after writing in place, so tools that delete a
// failed target still find it.  It is done by host_output_done when the
// output is closed, by the exit handler on the ways out that close nothing
// (exhausted memory, the tracing library's own failures), and by
// host_output_stop from a signal handler (rename is async-signal-safe).  When
// the rename fails, the temporary is removed.  A SIGKILL is the one end that
// leaves it behind.
//
// Anything else is written in place, as it always was: a FIFO (a blocked
// write still blocks), a device, /dev/null, a name whose link leads nowhere,
// and a regular file whose temporary cannot be made to match it -- its
// directory is not writable though the file is, the temporary's name would
// be too long, or the owner or group cannot be given to it.  Writing in
// place gives an existing read-only file its owner's write permission first,
// as clearing a read-only mark would, and puts the permission back when the
// run ends (or when the open fails); nothing but a regular file is ever
// changed so.
//
// Creating an output that is one of the console's files -- the same regular
// file as standard output or standard error -- would mix the console text
// into the output or lose it; host_is_console tells the start-up.

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "sys/sys.h"

namespace {

constexpr int OUT_TEMP_TRIES = 100;  // temporary names tried before writing in place

// What host_output_done still has to do.
constexpr sig_atomic_t OUT_NOTHING = 0;
constexpr sig_atomic_t OUT_RENAME = 1;   // rename out_temp over out_final
constexpr sig_atomic_t OUT_RESTORE = 2;  // give out_fd back the mode out_mode

volatile sig_atomic_t out_due = OUT_NOTHING;
char* out_temp;   // the temporary's path
char* out_final;  // the named file's path (the link's target)
int out_fd = -1;  // the output's handle, for a mode put back in place
mode_t out_mode;

// Opens path for writing without waiting (a FIFO with no reader fails
// instead of hanging the run), then makes writes block as usual.
int open_for_output(const char* path, int flags, mode_t mode) {
    int fd;
    do {
        fd = open(path, O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | flags, mode);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return -1;
    int fl = fcntl(fd, F_GETFL);
    if (fl >= 0) fcntl(fd, F_SETFL, fl & ~O_NONBLOCK);
    return fd;
}

// A new string of the n bytes at s; nullptr when no memory is to be had.
char* copy_of(const char* s, size_t n) {
    char* c = static_cast<char*>(std::malloc(n + 1));
    if (c == nullptr) return nullptr;
    std::memcpy(c, s, n);
    c[n] = '\0';
    return c;
}

// Makes the temporary for target beside it, with the mode, owner and group
// of the existing file st (nullptr for a new one); its handle, or -1 with
// errno set, and *temp its path.  EXDEV stands for "write in place instead".
int make_temp(const char* target, const struct stat* st, char** temp) {
    const char* slash = std::strrchr(target, '/');
    size_t dir_len = slash == nullptr ? 0 : static_cast<size_t>(slash - target) + 1;
    const char* base = target + dir_len;
    size_t room = std::strlen(target) + 40;
    char* path = static_cast<char*>(std::malloc(room));
    if (path == nullptr) {
        errno = ENOMEM;
        return -1;
    }
    int fd = -1;
    for (int i = 0; i < OUT_TEMP_TRIES && fd < 0; i++) {
        std::snprintf(path, room, "%.*s.%s.vorn-%ld-%d", static_cast<int>(dir_len), target, base,
                      static_cast<long>(getpid()), i);
        fd = open_for_output(path, O_CREAT | O_EXCL, st != nullptr ? 0600 : 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        int e = errno;
        std::free(path);
        errno = e == EMFILE || e == ENFILE || e == ENOMEM ? e : EXDEV;
        return -1;
    }
    if (st != nullptr) {
        // Owner and group first: a change of owner clears the set-user-ID
        // and set-group-ID bits, which the mode then puts back.
        struct stat ts;
        bool ok = fstat(fd, &ts) == 0;
        if (ok && (ts.st_uid != st->st_uid || ts.st_gid != st->st_gid))
            ok = fchown(fd, ts.st_uid != st->st_uid ? st->st_uid : static_cast<uid_t>(-1),
                        ts.st_gid != st->st_gid ? st->st_gid : static_cast<gid_t>(-1)) == 0;
        if (ok) ok = fchmod(fd, st->st_mode & 07777) == 0;
        if (!ok) {
            close(fd);
            unlink(path);
            std::free(path);
            errno = EXDEV;
            return -1;
        }
    }
    *temp = path;
    return fd;
}

// Writes the named file in place: an existing regular file gets its owner's
// write permission first, given back when the open fails or the run ends.
int32_t creat_in_place(const char* path) {
    struct stat st;
    bool marked = false;
    if (stat(path, &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & S_IWUSR) == 0)
        marked = chmod(path, (st.st_mode & 07777) | S_IWUSR) == 0;  // a failure shows at the open
    int fd = open_for_output(path, O_CREAT | O_TRUNC, 0666);
    int e = errno;
    if (fd < 0) {
        if (marked) chmod(path, st.st_mode & 07777);
        errno = e;
        return -1;
    }
    if (marked) {
        out_fd = fd;
        out_mode = st.st_mode & 07777;
        out_due = OUT_RESTORE;
    }
    return fd;
}

// The work of host_output_done and host_output_stop; async-signal-safe.
// 0 when the rename failed (the temporary is then removed).
int16_t output_finish() {
    sig_atomic_t due = out_due;
    out_due = OUT_NOTHING;
    if (due == OUT_RESTORE) fchmod(out_fd, out_mode);
    if (due != OUT_RENAME) return 1;
    if (rename(out_temp, out_final) == 0) return 1;
    unlink(out_temp);
    return 0;
}

}  // namespace

// Creates the output: under a temporary name for a regular file, else in
// place (see the head of this file); -1 when it cannot be created, with the
// reason kept for host_open_no_handle.
int32_t host_creat(const char* name) {
    char* path = host_name(name);
    if (path == nullptr) return -1;
    struct stat st, lst;
    bool exists = stat(path, &st) == 0;
    bool fresh = !exists && errno == ENOENT && lstat(path, &lst) != 0;  // no dangling link
    if ((exists && S_ISREG(st.st_mode)) || fresh) {
        char* target = exists ? realpath(path, nullptr) : copy_of(path, std::strlen(path));
        char* temp = nullptr;
        // Signals wait until the temporary is known to their stop, which
        // then puts it in place; none is left behind unknown.
        sigset_t all, old;
        sigfillset(&all);
        sigprocmask(SIG_BLOCK, &all, &old);
        int fd = target != nullptr ? make_temp(target, exists ? &st : nullptr, &temp) : -1;
        int e = target == nullptr ? ENOMEM : errno;
        if (fd >= 0) {
            out_temp = temp;
            out_final = target;
            out_fd = fd;
            out_due = OUT_RENAME;
        }
        sigprocmask(SIG_SETMASK, &old, nullptr);
        if (fd >= 0) {
            std::free(path);
            host_note_open_error(0);
            return fd;
        }
        std::free(target);
        if (e == EMFILE || e == ENFILE) {
            std::free(path);
            host_note_open_error(e);
            return -1;
        }
    }
    int32_t fd = creat_in_place(path);
    host_note_open_error(fd < 0 ? errno : 0);
    std::free(path);
    return fd;
}

// The end of the output, once its last byte is written: the temporary is
// renamed over the named file, or the mode of a file written in place is
// put back.  Signals wait meanwhile, so that their stop does not do it a
// second time.  0 when the rename failed (the temporary is then removed).
int16_t host_output_done() {
    sigset_t all, old;
    sigfillset(&all);
    sigprocmask(SIG_BLOCK, &all, &old);
    int16_t ok = output_finish();
    sigprocmask(SIG_SETMASK, &old, nullptr);
    std::free(out_temp);
    std::free(out_final);
    out_temp = nullptr;
    out_final = nullptr;
    return ok;
}

// host_output_done for a signal handler or an exit handler: the same end,
// with nothing freed.
void host_output_stop() { output_finish(); }

// 1 when name is a regular file that standard output or standard error
// writes to.
int16_t host_is_console(const char* name) {
    char* path = host_name(name);
    if (path == nullptr) return 0;
    struct stat st, cs;
    int16_t same = 0;
    if (stat(path, &st) == 0 && S_ISREG(st.st_mode))
        for (int fd = 1; fd <= 2; fd++)
            if (fstat(fd, &cs) == 0 && cs.st_dev == st.st_dev && cs.st_ino == st.st_ino) same = 1;
    std::free(path);
    return same;
}
