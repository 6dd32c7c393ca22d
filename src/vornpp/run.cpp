// The child process, its pipes, the signals and the temporary files.
//
// vorn runs as a child with three pipes to vornpp: its console (standard
// output and standard error), its output file (given to it as /dev/fd/N),
// and the list of the files it opens (the descriptor named by
// VORN_OPENED_FD, where vorn writes each name followed by a NUL).  Its
// standard input is /dev/null, since vorn reads standard input as a
// keyboard, and INCLUDE is taken out of its environment, so that only -I
// decides the include search.  One poll loop serves all three pipes and,
// when the output goes to standard output, the writes there too, so that
// vornpp never waits anywhere but in poll: a stalled reader of standard
// output holds vorn's output pipe, and so vorn, without holding the rest.
// In each round the list of names is read before the console, so that the
// name of every file vorn has opened is known before a diagnostic that
// names it is read (vorn writes the name before it reads the file, and its
// console text only later).
//
// The output is turned into plain text on its way (each CR LF becomes LF,
// and the one 0x1A at the very end is dropped) unless --raw keeps the bytes;
// a CR or 0x1A at the end of a block is held until the next block shows what
// follows it.
//
// Signals.  vorn runs in a process group of its own, so that a Ctrl-C at the
// terminal, or a signal to the build's process group, reaches vornpp alone,
// which hands it on to vorn once: vorn takes a second one as a demand to stop
// at once.  The handler of SIGINT, SIGTERM and SIGHUP removes the temporary
// files at once (unlink may be called in a handler), so that nothing is left
// behind whatever comes after, and notes the signal in a pipe of its own that
// the poll loop watches; the loop hands the signal on.  A signal ignored when
// vornpp starts stays ignored, for vorn too.  SIGPIPE is ignored: a standard
// output whose reader has gone stops vorn, and vornpp then ends by SIGPIPE
// after its clean-up, as a program that did not catch it would.
//
// Temporary files: an output or a dependency list that goes to a file is
// written to a new file ".vornpp-XXXXXX" in the same directory and renamed
// over the named file only once the run has succeeded; every other way out
// removes it.

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "vornpp/vornpp.h"

extern char** environ;

std::vector<std::string> run_opened;
int run_signal;
bool run_stdout_broken;

static int sig_pipe[2] = {-1, -1};
static volatile sig_atomic_t sig_first;
static pid_t child_pid = -1;
static std::string list_rest;  // the part of the list after its last NUL

constexpr size_t TEMP_PATH_MAX = 8192;
static char temp_path[TEMP_SLOTS][TEMP_PATH_MAX];
static volatile sig_atomic_t temp_live[TEMP_SLOTS];

// ---- writing ----

// Writes all of n bytes to fd, going on after interruptions; false on an
// error.
bool write_all(int fd, const char* p, size_t n) {
    while (n > 0) {
        ssize_t w = write(fd, p, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        p += w;
        n -= static_cast<size_t>(w);
    }
    return true;
}

void put_err(const std::string& text) { write_all(2, text.data(), text.size()); }

void fail_usage(const std::string& text) {
    put_err("vornpp: " + text + "\n");
    std::exit(1);
}

// ---- signals and temporary files ----

static void on_signal(int sig) {
    int saved = errno;
    for (int k = 0; k < TEMP_SLOTS; k++)
        if (temp_live[k]) unlink(temp_path[k]);
    if (sig_first == 0) sig_first = sig;
    unsigned char b = static_cast<unsigned char>(sig);
    ssize_t w = write(sig_pipe[1], &b, 1);  // the loop reads it; a full pipe loses nothing that matters
    (void)w;
    errno = saved;
}

static const int STOP_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP};

void signals_init() {
    if (pipe2(sig_pipe, O_CLOEXEC | O_NONBLOCK) != 0) fail_usage("cannot make a pipe");
    signal(SIGPIPE, SIG_IGN);
    struct sigaction sa;
    std::memset(&sa, 0, sizeof sa);
    sa.sa_handler = on_signal;
    sigemptyset(&sa.sa_mask);
    for (int s : STOP_SIGNALS) sigaddset(&sa.sa_mask, s);
    sa.sa_flags = 0;  // no restart: a blocked call returns and the flag is seen
    for (int s : STOP_SIGNALS) {
        struct sigaction old;
        if (sigaction(s, nullptr, &old) == 0 && !(old.sa_flags & SA_SIGINFO) && old.sa_handler == SIG_IGN)
            continue;
        sigaction(s, &sa, nullptr);
    }
}

// Hands every signal noted since the last look on to the child.
static void take_signals() {
    unsigned char b[16];
    ssize_t n;
    while ((n = read(sig_pipe[0], b, sizeof b)) > 0) {
        for (ssize_t i = 0; i < n; i++) {
            if (run_signal == 0) run_signal = b[i];
            if (child_pid > 0) kill(child_pid, b[i]);
        }
    }
    if (run_signal == 0 && sig_first != 0) run_signal = sig_first;
}

int signal_taken() {
    take_signals();
    return run_signal;
}

int temp_create(int slot, const std::string& target) {
    size_t slash = target.rfind('/');
    std::string dir = slash == std::string::npos ? std::string(".") : target.substr(0, slash + 1);
    if (dir.empty()) dir = "/";
    std::string name = dir + (dir.back() == '/' ? "" : "/") + ".vornpp-XXXXXX";
    if (name.size() >= TEMP_PATH_MAX) {
        put_err("vornpp: " + target + ": the name is too long\n");
        return -1;
    }
    char buf[TEMP_PATH_MAX];
    std::memcpy(buf, name.c_str(), name.size() + 1);
    // The handler may remove the file from the moment it exists.
    sigset_t stops, old;
    sigemptyset(&stops);
    for (int s : STOP_SIGNALS) sigaddset(&stops, s);
    sigprocmask(SIG_BLOCK, &stops, &old);
    int fd = mkostemp(buf, O_CLOEXEC);
    if (fd >= 0) {
        std::memcpy(temp_path[slot], buf, name.size() + 1);
        temp_live[slot] = 1;
    }
    int err = errno;
    sigprocmask(SIG_SETMASK, &old, nullptr);
    if (fd < 0) {
        put_err("vornpp: cannot create a file in " + dir + " for " + target + ": " + std::strerror(err) + "\n");
        return -1;
    }
    mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    return fd;
}

bool temp_commit(int slot, const std::string& target) {
    if (!temp_live[slot] || rename(temp_path[slot], target.c_str()) != 0) {
        int err = errno;
        temp_drop(slot);
        put_err("vornpp: cannot write " + target + ": " + std::strerror(err) + "\n");
        return false;
    }
    temp_live[slot] = 0;  // after the rename: a handler in between finds no file
    return true;
}

void temp_drop(int slot) {
    if (!temp_live[slot]) return;
    unlink(temp_path[slot]);
    temp_live[slot] = 0;
}

void temps_drop_all() {
    for (int k = 0; k < TEMP_SLOTS; k++) temp_drop(k);
}

void end_by_signal(int sig) {
    temps_drop_all();
    signal(sig, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(sig);
    _exit(1);
}

void end_for_signal(int sig) {
    if (sig != SIGINT) end_by_signal(sig);
    temps_drop_all();  // vorn ends a Ctrl-C with status 1, after its clean-up
    std::exit(1);
}

// ---- the input ----

int copy_input(int src) {
    const char* dir = std::getenv("TMPDIR");
    std::string name = std::string(dir != nullptr && *dir != '\0' ? dir : "/tmp") + "/vornpp-in-XXXXXX";
    std::vector<char> buf(name.begin(), name.end());
    buf.push_back('\0');
    int fd = mkostemp(buf.data(), O_CLOEXEC);
    if (fd < 0) {
        put_err("vornpp: cannot create a file for the input in " + name.substr(0, name.rfind('/')) + ": " +
                std::strerror(errno) + "\n");
        return -1;
    }
    unlink(buf.data());  // nothing is left behind, whatever happens
    char block[65536];
    for (;;) {
        struct pollfd p[2] = {{src, POLLIN, 0}, {sig_pipe[0], POLLIN, 0}};
        if (poll(p, 2, -1) < 0 && errno != EINTR) break;
        take_signals();
        if (run_signal != 0) end_for_signal(run_signal);
        if (p[0].revents == 0) continue;
        ssize_t r = read(src, block, sizeof block);
        if (r == 0) return fd;
        if (r < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (r < 0 || !write_all(fd, block, static_cast<size_t>(r))) break;
    }
    put_err(std::string("vornpp: cannot copy the input: ") + std::strerror(errno) + "\n");
    close(fd);
    return -1;
}

// ---- the output ----

static int held = -1;  // a CR or 0x1A that ended the last block, or -1

// Appends the plain text of the block p[0..n) to dst.
static void plain_text(const char* p, size_t n, std::string& dst) {
    if (n == 0) return;
    size_t i = 0;
    if (held == '\r') {
        if (p[0] == '\n') {
            dst += '\n';
            i = 1;
        } else {
            dst += '\r';
        }
    } else if (held == 0x1A) {
        dst += '\x1a';
    }
    held = -1;
    size_t start = i;
    for (; i < n; i++) {
        char c = p[i];
        if (c != '\r' && c != '\x1a') continue;
        dst.append(p + start, i - start);
        if (i + 1 == n) {
            held = c;
            start = n;
            break;
        }
        if (c == '\r' && p[i + 1] == '\n') {
            dst += '\n';
            i++;
        } else {
            dst += c;
        }
        start = i + 1;
    }
    if (start < n) dst.append(p + start, n - start);
}

// The held byte at the end of the output: a CR is kept, the final 0x1A not.
static void plain_end(std::string& dst) {
    if (held == '\r') dst += '\r';
    held = -1;
}

// ---- the child ----

// Reads what fd has now into dst; false once it is at its end (or fails).
static bool drain(int fd, std::string& dst, size_t limit) {
    char buf[65536];
    while (dst.size() < limit) {
        ssize_t r = read(fd, buf, sizeof buf);
        if (r > 0) {
            dst.append(buf, static_cast<size_t>(r));
            continue;
        }
        if (r < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return true;
        return false;
    }
    return true;
}

// Splits the names of the list at their NULs.
static void take_names(std::string& got) {
    list_rest += got;
    got.clear();
    size_t start = 0, nul;
    while ((nul = list_rest.find('\0', start)) != std::string::npos) {
        run_opened.push_back(list_rest.substr(start, nul - start));
        start = nul + 1;
    }
    list_rest.erase(0, start);
}

bool run_list_broken() { return !list_rest.empty(); }

// The environment of the child: vornpp's, without INCLUDE, with the list's
// descriptor.
static std::vector<std::string> child_environment(int list_fd) {
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; e++) {
        if (std::strncmp(*e, "INCLUDE=", 8) == 0 || std::strncmp(*e, "VORN_OPENED_FD=", 15) == 0) continue;
        env.push_back(*e);
    }
    env.push_back("VORN_OPENED_FD=" + std::to_string(list_fd));
    return env;
}

static std::vector<char*> c_strings(std::vector<std::string>& v) {
    std::vector<char*> p;
    for (std::string& s : v) p.push_back(&s[0]);
    p.push_back(nullptr);
    return p;
}

int run_child(const std::vector<std::string>& args, const std::string& in_arg, int in_fd, int out_fd) {
    int cons[2], outp[2], list[2];
    if (pipe2(cons, O_CLOEXEC) != 0 || pipe2(outp, O_CLOEXEC) != 0 || pipe2(list, O_CLOEXEC) != 0) {
        put_err("vornpp: cannot make a pipe\n");
        return -1;
    }
    int devnull = open("/dev/null", O_RDONLY | O_CLOEXEC);
    std::vector<std::string> argv_s;
    argv_s.push_back(opt_program);
    argv_s.insert(argv_s.end(), args.begin(), args.end());
    argv_s.push_back(in_arg);
    argv_s.push_back("/dev/fd/" + std::to_string(outp[1]));
    std::vector<std::string> env_s = child_environment(list[1]);
    std::vector<char*> argv_c = c_strings(argv_s), env_c = c_strings(env_s);

    // The stop signals wait until the child has its own handling.
    sigset_t stops, old;
    sigemptyset(&stops);
    for (int s : STOP_SIGNALS) sigaddset(&stops, s);
    sigprocmask(SIG_BLOCK, &stops, &old);
    pid_t pid = fork();
    if (pid == 0) {
        setpgid(0, 0);
        for (int s : STOP_SIGNALS) {
            struct sigaction cur;
            if (sigaction(s, nullptr, &cur) == 0 && cur.sa_handler != SIG_IGN) signal(s, SIG_DFL);
        }
        signal(SIGPIPE, SIG_DFL);
        sigprocmask(SIG_SETMASK, &old, nullptr);
        if (devnull >= 0) dup2(devnull, 0);
        dup2(cons[1], 1);
        dup2(cons[1], 2);
        fcntl(outp[1], F_SETFD, 0);
        fcntl(list[1], F_SETFD, 0);
        if (in_fd >= 0) fcntl(in_fd, F_SETFD, 0);
        execve(argv_c[0], argv_c.data(), env_c.data());
        const char* m1 = "vornpp: cannot run ";
        const char* m2 = std::strerror(errno);
        ssize_t w = write(2, m1, std::strlen(m1));
        w = write(2, argv_c[0], std::strlen(argv_c[0]));
        w = write(2, ": ", 2);
        w = write(2, m2, std::strlen(m2));
        w = write(2, "\n", 1);
        (void)w;
        _exit(127);
    }
    if (pid > 0) {
        setpgid(pid, pid);  // as the child does, so that neither waits for the other
        child_pid = pid;
    }
    sigprocmask(SIG_SETMASK, &old, nullptr);
    close(cons[1]);
    close(outp[1]);
    close(list[1]);
    if (devnull >= 0) close(devnull);
    if (pid < 0) {
        close(cons[0]);
        close(outp[0]);
        close(list[0]);
        put_err("vornpp: cannot start " + opt_program + "\n");
        return -1;
    }
    for (int fd : {cons[0], outp[0], list[0]}) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);

    // Standard output takes at most what a pipe takes without waiting.
    bool to_stdout = out_fd == 1;
    size_t stdout_piece = 65536;
    struct stat st;
    if (to_stdout && fstat(1, &st) == 0 && (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode))) stdout_piece = PIPE_BUF;
    constexpr size_t PENDING_MAX = 1 << 16;

    int cons_fd = cons[0], out_rd = outp[0], list_fd = list[0];
    std::string got, pending;
    size_t pending_at = 0;
    bool out_failed = false;
    while (cons_fd >= 0 || out_rd >= 0 || list_fd >= 0 || (to_stdout && pending_at < pending.size())) {
        struct pollfd p[5];
        int n = 0;
        p[n++] = {sig_pipe[0], POLLIN, 0};
        int at_list = -1, at_cons = -1, at_out = -1, at_stdout = -1;
        if (list_fd >= 0) { at_list = n; p[n++] = {list_fd, POLLIN, 0}; }
        if (cons_fd >= 0) { at_cons = n; p[n++] = {cons_fd, POLLIN, 0}; }
        if (out_rd >= 0 && pending.size() - pending_at < PENDING_MAX) { at_out = n; p[n++] = {out_rd, POLLIN, 0}; }
        if (to_stdout && pending_at < pending.size()) { at_stdout = n; p[n++] = {1, POLLOUT, 0}; }
        if (poll(p, static_cast<nfds_t>(n), -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (p[0].revents != 0) {
            take_signals();
            if (to_stdout) {  // the run is lost: its output need not wait for a reader
                pending.clear();
                pending_at = 0;
                to_stdout = false;
                out_fd = -1;
            }
        }
        if (at_list >= 0 && p[at_list].revents != 0) {
            bool open = drain(list_fd, got, SIZE_MAX);
            take_names(got);
            if (!open) { close(list_fd); list_fd = -1; }
        }
        if (at_cons >= 0 && p[at_cons].revents != 0) {
            // The names first: vorn wrote every name before this text.
            if (list_fd >= 0 && !drain(list_fd, got, SIZE_MAX)) { close(list_fd); list_fd = -1; }
            take_names(got);
            bool open = drain(cons_fd, got, 1 << 20);
            console_feed(got.data(), got.size());
            got.clear();
            if (!open) { close(cons_fd); cons_fd = -1; console_finish(); }
        }
        if (at_out >= 0 && p[at_out].revents != 0) {
            bool open = drain(out_rd, got, PENDING_MAX);
            std::string text;
            const std::string* block = &got;
            if (!opt_raw) {
                plain_text(got.data(), got.size(), text);
                if (!open) plain_end(text);
                block = &text;
            }
            if (to_stdout) {
                if (pending_at == pending.size()) { pending.clear(); pending_at = 0; }
                pending += *block;
            } else if (out_fd >= 0 && !out_failed && !write_all(out_fd, block->data(), block->size())) {
                out_failed = true;
                put_err(std::string("vornpp: cannot write the output: ") + std::strerror(errno) + "\n");
            }
            got.clear();
            if (!open) { close(out_rd); out_rd = -1; }
        }
        if (at_stdout >= 0 && (p[at_stdout].revents & (POLLOUT | POLLERR | POLLHUP))) {
            size_t k = pending.size() - pending_at;
            if (k > stdout_piece) k = stdout_piece;
            ssize_t w = write(1, pending.data() + pending_at, k);
            if (w > 0) {
                pending_at += static_cast<size_t>(w);
            } else if (w < 0 && errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK) {
                // No one takes the output: vorn is stopped, and vornpp ends
                // by SIGPIPE (EPIPE) or fails.
                if (errno == EPIPE) run_stdout_broken = cons_muted = true;
                else put_err(std::string("vornpp: cannot write the output: ") + std::strerror(errno) + "\n");
                out_failed = true;
                kill(pid, SIGTERM);
                pending.clear();
                pending_at = 0;
                to_stdout = false;
                out_fd = -1;
            }
        }
    }
    for (int fd : {cons_fd, out_rd, list_fd})
        if (fd >= 0) close(fd);

    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            status = -1;
            break;
        }
        take_signals();
    }
    take_signals();
    child_pid = -1;
    if (out_failed && status == 0) status = 1 << 8;  // exit status 1: the output is not whole
    return status;
}
