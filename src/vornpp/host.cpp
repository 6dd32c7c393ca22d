// The host compiler's profile: the include directories and the predefined
// names of the system's C compiler, so that vorn can read the host's own
// headers as that compiler does.
//
// The compiler is asked once, with the flags that change its answer (-std=,
// -m32, -O2, ...):
//
//     CC FLAGS -E -dM -v -x c /dev/null
//
// Its standard output is the list of its predefined names ("#define NAME
// TEXT", "#define NAME(PARAMS) TEXT"), its standard error holds the include
// search between the lines '#include "..." search starts here:', '#include
// <...> search starts here:' and 'End of search list.', one directory a line
// after a blank: the first part is searched for "name" only, the second for
// both forms.  The compiler runs with LC_ALL=C, so that those lines are not
// translated.
//
// The compiler runs under the name it was found by (a wrapper may tell the
// compilers it stands for by that name).  The answer is kept in a cache
// file, one per compiler and set of flags, in $XDG_CACHE_HOME/vornpp (or
// ~/.cache/vornpp).  The file's name is a hash of that name, the program
// file it resolves to, the flags and the environment variables that add to
// the compiler's search (CPATH, C_INCLUDE_PATH); the file repeats all of
// them, so that a hash shared by two keys only costs a new question.  It
// also holds the compiler's version text (its --version output) and a stamp
// of the program file (device, inode, size, the modification and change
// times): a run whose stamp agrees takes the answer as it stands; one whose
// stamp differs asks for the version only, and keeps the answer when the
// version is the same.  A file that cannot be read whole as written, or
// names a directory that is no longer there, is asked anew.  The file is
// written under a temporary name in the same directory and renamed into
// place, so that runs started at once each read a whole file, the old one or
// a new one, and the last writer's stays.  A cache that cannot be written is
// no failure: the run goes on with the answer it got.
//
// The text format: one record a line, its tag, a blank and its value, with
// every backslash and newline of the value written as \\ and \n; the first
// line names the format, the last is "end".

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

namespace {

constexpr const char* CACHE_MAGIC = "vornpp host profile 1";
constexpr const char* ADDED_ENV[] = {"CPATH", "C_INCLUDE_PATH"};  // they add to the compiler's search

// What the cache file keys on, and what it keeps beside the answer.
struct host_key {
    std::string program;                // the compiler's path as found, which is run
    std::string compiler;               // its program file, every link resolved
    std::vector<std::string> flags;
    std::vector<std::string> env;       // NAME=VALUE of ADDED_ENV that are set
};

std::string escape(const std::string& s) {
    std::string e;
    for (char c : s) {
        if (c == '\\') e += "\\\\";
        else if (c == '\n') e += "\\n";
        else e += c;
    }
    return e;
}

// false when the text holds a backslash that escapes nothing.
bool unescape(const std::string& s, std::string* out) {
    out->clear();
    for (size_t i = 0; i < s.size(); i++) {
        if (s[i] != '\\') {
            *out += s[i];
            continue;
        }
        if (++i == s.size()) return false;
        if (s[i] == '\\') *out += '\\';
        else if (s[i] == 'n') *out += '\n';
        else return false;
    }
    return true;
}

bool is_dir(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The compiler's path: a name with a '/' as it stands, any other looked for
// on PATH; and its program file, every link resolved.  false when none is
// found.
bool find_compiler(const std::string& cc, std::string* program, std::string* resolved) {
    std::string found;
    if (cc.find('/') != std::string::npos) {
        if (is_program(cc)) found = cc;
    } else {
        found = find_on_path(cc);
    }
    char real[PATH_MAX];
    if (found.empty() || realpath(found.c_str(), real) == nullptr) return false;
    *program = found;
    *resolved = real;
    return true;
}

std::string stamp_of(const std::string& path) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0) return "";
    char buf[256];
    std::snprintf(buf, sizeof buf, "%llu %llu %lld %lld.%09ld %lld.%09ld",
                  static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino),
                  static_cast<long long>(st.st_size), static_cast<long long>(st.st_mtim.tv_sec),
                  st.st_mtim.tv_nsec, static_cast<long long>(st.st_ctim.tv_sec), st.st_ctim.tv_nsec);
    return buf;
}

// 64-bit FNV-1a of the key's parts, each ended by a NUL.
std::string key_hash(const host_key& k) {
    uint64_t h = 1469598103934665603ULL;
    auto add = [&](const std::string& s) {
        for (unsigned char c : s) h = (h ^ c) * 1099511628211ULL;
        h = (h ^ 0) * 1099511628211ULL;
    };
    add(k.program);
    add(k.compiler);
    for (const std::string& f : k.flags) add("flag " + f);
    for (const std::string& e : k.env) add("env " + e);
    char buf[32];
    std::snprintf(buf, sizeof buf, "host-%016llx", static_cast<unsigned long long>(h));
    return buf;
}

// Runs argv with LC_ALL=C and standard input /dev/null, and takes its
// standard output and standard error whole.  The wait status, or -1 when it
// could not be started.
int run_capture(const std::vector<std::string>& argv, std::string* out, std::string* err) {
    int po[2], pe[2];
    if (pipe2(po, O_CLOEXEC) != 0) return -1;
    if (pipe2(pe, O_CLOEXEC) != 0) {
        close(po[0]);
        close(po[1]);
        return -1;
    }
    std::vector<std::string> env_s;
    for (char** e = environ; *e != nullptr; e++)
        if (std::strncmp(*e, "LC_", 3) != 0 && std::strncmp(*e, "LANG=", 5) != 0 &&
            std::strncmp(*e, "LANGUAGE=", 9) != 0)
            env_s.push_back(*e);
    env_s.push_back("LC_ALL=C");
    std::vector<std::string> argv_s = argv;
    std::vector<char*> argv_c, env_c;
    for (std::string& s : argv_s) argv_c.push_back(&s[0]);
    argv_c.push_back(nullptr);
    for (std::string& s : env_s) env_c.push_back(&s[0]);
    env_c.push_back(nullptr);
    int devnull = open("/dev/null", O_RDONLY | O_CLOEXEC);

    pid_t pid = fork();
    if (pid == 0) {
        if (devnull >= 0) dup2(devnull, 0);
        dup2(po[1], 1);
        dup2(pe[1], 2);
        execve(argv_c[0], argv_c.data(), env_c.data());
        _exit(127);
    }
    close(po[1]);
    close(pe[1]);
    if (devnull >= 0) close(devnull);
    if (pid < 0) {
        close(po[0]);
        close(pe[0]);
        return -1;
    }
    int fds[2] = {po[0], pe[0]};
    std::string* dst[2] = {out, err};
    char buf[65536];
    while (fds[0] >= 0 || fds[1] >= 0) {
        struct pollfd p[2];
        int n = 0, which[2];
        for (int k = 0; k < 2; k++)
            if (fds[k] >= 0) {
                which[n] = k;
                p[n++] = {fds[k], POLLIN, 0};
            }
        if (poll(p, static_cast<nfds_t>(n), -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (int i = 0; i < n; i++) {
            if (p[i].revents == 0) continue;
            int k = which[i];
            ssize_t r = read(fds[k], buf, sizeof buf);
            if (r > 0) {
                dst[k]->append(buf, static_cast<size_t>(r));
            } else if (r == 0 || errno != EINTR) {
                close(fds[k]);
                fds[k] = -1;
            }
        }
    }
    for (int fd : fds)
        if (fd >= 0) close(fd);
    int status;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    return status;
}

// What a failed run of the compiler printed, its first lines indented on
// lines of their own after the message.
std::string shown_output(const std::string& text) {
    std::string s;
    size_t start = 0;
    for (int lines = 0; start < text.size() && lines < 5; lines++) {
        size_t nl = text.find('\n', start);
        if (nl == std::string::npos) nl = text.size();
        s += "\n  " + text.substr(start, nl - start);
        start = nl + 1;
    }
    return s;
}

std::string status_text(int status) {
    if (status < 0) return "could not be started";
    if (WIFSIGNALED(status)) return std::string("was ended by signal ") + std::to_string(WTERMSIG(status));
    if (WEXITSTATUS(status) == 127) return "could not be run";
    return "ended with status " + std::to_string(WEXITSTATUS(status));
}

// The profile from the compiler's two outputs; false when they hold no
// include search list.
bool parse_answer(const std::string& defs, const std::string& search, host_profile* p) {
    size_t start = 0;
    while (start < defs.size()) {
        size_t nl = defs.find('\n', start);
        if (nl == std::string::npos) nl = defs.size();
        std::string line = defs.substr(start, nl - start);
        start = nl + 1;
        if (line.compare(0, 8, "#define ") != 0) continue;
        size_t i = 8, name_end = i;
        while (name_end < line.size() && line[name_end] != ' ' && line[name_end] != '(') name_end++;
        if (name_end == i) continue;
        host_define d;
        d.function_like = name_end < line.size() && line[name_end] == '(';
        if (d.function_like) {
            size_t close_at = line.find(')', name_end);
            if (close_at == std::string::npos) continue;
            name_end = close_at + 1;
        }
        // The parameters without blanks: "(a, b)" is "(a,b)", and a name
        // holds no blank.
        for (size_t k = i; k < name_end; k++)
            if (line[k] != ' ') d.name += line[k];
        d.value = name_end < line.size() ? line.substr(name_end + 1) : "";
        p->defines.push_back(d);
    }
    int part = 0;  // 0 before the list, 1 the quote part, 2 the angle part, 3 after it
    start = 0;
    while (start < search.size() && part < 3) {
        size_t nl = search.find('\n', start);
        if (nl == std::string::npos) nl = search.size();
        std::string line = search.substr(start, nl - start);
        start = nl + 1;
        if (line == "#include \"...\" search starts here:") {
            part = 1;
        } else if (line == "#include <...> search starts here:") {
            part = 2;
        } else if (line == "End of search list.") {
            part = part == 2 ? 3 : part;
        } else if (part > 0 && !line.empty() && line[0] == ' ') {
            std::string dir = line.substr(1);
            static const char framework[] = " (framework directory)";
            if (dir.size() > sizeof framework - 1 &&
                dir.compare(dir.size() - (sizeof framework - 1), std::string::npos, framework) == 0)
                continue;  // not a plain directory of headers
            (part == 1 ? p->quote_dirs : p->angle_dirs).push_back(dir);
        }
    }
    return part == 3;
}

std::string cache_dir() {
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    if (xdg != nullptr && xdg[0] == '/') return std::string(xdg) + "/vornpp";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') return std::string(home) + "/.cache/vornpp";
    return "";
}

// The lines of the cache file: the key, the stamp and the version, the
// answer.
std::string cache_text(const host_key& k, const std::string& stamp, const std::string& version,
                       const host_profile& p) {
    std::string t = std::string(CACHE_MAGIC) + "\n";
    t += "program " + escape(k.program) + "\n";
    t += "compiler " + escape(k.compiler) + "\n";
    for (const std::string& f : k.flags) t += "flag " + escape(f) + "\n";
    for (const std::string& e : k.env) t += "env " + escape(e) + "\n";
    t += "stamp " + escape(stamp) + "\n";
    t += "version " + escape(version) + "\n";
    for (const std::string& d : p.quote_dirs) t += "quote " + escape(d) + "\n";
    for (const std::string& d : p.angle_dirs) t += "angle " + escape(d) + "\n";
    for (const host_define& d : p.defines)
        t += std::string(d.function_like ? "macro " : "define ") + escape(d.name) + " " + escape(d.value) + "\n";
    t += "end\n";
    return t;
}

// Reads a cache file written for key k; false when it is missing, is not
// whole, or was written for another key.
bool cache_read(const std::string& path, const host_key& k, std::string* stamp, std::string* version,
                host_profile* p) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    std::string text;
    char buf[65536];
    ssize_t r;
    while ((r = read(fd, buf, sizeof buf)) != 0) {
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) break;
        text.append(buf, static_cast<size_t>(r));
    }
    close(fd);
    if (r != 0) return false;

    std::vector<std::string> flags, env;
    std::string program, compiler;
    bool magic = false, ended = false, have_stamp = false, have_version = false;
    size_t start = 0;
    while (start < text.size()) {
        size_t nl = text.find('\n', start);
        if (nl == std::string::npos) return false;  // a last line without its newline
        std::string line = text.substr(start, nl - start);
        start = nl + 1;
        if (!magic) {
            if (line != CACHE_MAGIC) return false;
            magic = true;
            continue;
        }
        if (ended) return false;
        if (line == "end") {
            ended = true;
            continue;
        }
        size_t blank = line.find(' ');
        if (blank == std::string::npos) return false;
        std::string tag = line.substr(0, blank), value;
        if (tag == "define" || tag == "macro") {
            size_t sep = line.find(' ', blank + 1);
            host_define d;
            if (sep == std::string::npos || !unescape(line.substr(blank + 1, sep - blank - 1), &d.name) ||
                !unescape(line.substr(sep + 1), &d.value) || d.name.empty())
                return false;
            d.function_like = tag == "macro";
            p->defines.push_back(d);
            continue;
        }
        if (!unescape(line.substr(blank + 1), &value)) return false;
        if (tag == "program") program = value;
        else if (tag == "compiler") compiler = value;
        else if (tag == "flag") flags.push_back(value);
        else if (tag == "env") env.push_back(value);
        else if (tag == "stamp") have_stamp = true, *stamp = value;
        else if (tag == "version") have_version = true, *version = value;
        else if (tag == "quote") p->quote_dirs.push_back(value);
        else if (tag == "angle") p->angle_dirs.push_back(value);
        else return false;
    }
    if (!ended || !have_stamp || !have_version || program != k.program || compiler != k.compiler || flags != k.flags || env != k.env)
        return false;
    for (const std::string& d : p->quote_dirs)
        if (!is_dir(d)) return false;
    for (const std::string& d : p->angle_dirs)
        if (!is_dir(d)) return false;
    return true;
}

// Creates dir and the directories above it that are missing (0700, as a
// user's cache wants).
bool make_dirs(const std::string& dir) {
    if (is_dir(dir)) return true;
    size_t slash = dir.rfind('/');
    if (slash != std::string::npos && slash > 0 && !make_dirs(dir.substr(0, slash))) return false;
    return mkdir(dir.c_str(), 0700) == 0 || errno == EEXIST;
}

// Writes the file under a temporary name and renames it into place; the
// stop signals wait meanwhile, so that no temporary file is left behind.
void cache_write(const std::string& dir, const std::string& path, const std::string& text) {
    if (!make_dirs(dir)) return;
    std::string name = dir + "/.host-XXXXXX";
    std::vector<char> buf(name.begin(), name.end());
    buf.push_back('\0');
    sigset_t stops, old;
    sigemptyset(&stops);
    for (int s : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&stops, s);
    sigprocmask(SIG_BLOCK, &stops, &old);
    int fd = mkostemp(buf.data(), O_CLOEXEC);
    if (fd >= 0) {
        bool ok = write_all(fd, text.data(), text.size());
        ok = close(fd) == 0 && ok;
        if (!ok || rename(buf.data(), path.c_str()) != 0) unlink(buf.data());
    }
    sigprocmask(SIG_SETMASK, &old, nullptr);
}

}  // namespace

host_profile host_profile_of(const std::string& cc, const std::vector<std::string>& flags, bool use_cache) {
    host_key k;
    if (!find_compiler(cc, &k.program, &k.compiler))
        fail_usage("the host compiler " + cc + " is not found" +
                   (cc.find('/') == std::string::npos ? " on PATH" : ""));
    k.flags = flags;
    for (const char* name : ADDED_ENV) {
        const char* v = std::getenv(name);
        if (v != nullptr) k.env.push_back(std::string(name) + "=" + v);
    }
    std::string dir = use_cache ? cache_dir() : "";
    std::string path = dir.empty() ? "" : dir + "/" + key_hash(k);
    std::string stamp = stamp_of(k.compiler);

    host_profile p;
    std::string version;
    bool have_version = false;
    if (!path.empty()) {
        std::string old_stamp, old_version;
        if (cache_read(path, k, &old_stamp, &old_version, &p)) {
            if (old_stamp == stamp) return p;
            // The program file changed: the answer holds while the version does.
            std::string err;
            int st = run_capture({k.program, "--version"}, &version, &err);
            have_version = st >= 0 && WIFEXITED(st) && WEXITSTATUS(st) == 0;
            if (have_version && version == old_version) {
                cache_write(dir, path, cache_text(k, stamp, version, p));
                return p;
            }
        }
        p = host_profile();
    }
    if (!have_version) {
        std::string err;
        int st = run_capture({k.program, "--version"}, &version, &err);
        if (st < 0 || !WIFEXITED(st) || WEXITSTATUS(st) != 0)
            fail_usage("the host compiler " + k.program + " " + status_text(st) + " when asked for its version (" +
                       k.program + " --version)" + shown_output(err));
    }
    std::vector<std::string> argv = {k.program};
    argv.insert(argv.end(), flags.begin(), flags.end());
    for (const char* a : {"-E", "-dM", "-v", "-x", "c", "/dev/null"}) argv.push_back(a);
    std::string defs, search;
    int st = run_capture(argv, &defs, &search);
    std::string shown;
    for (const std::string& a : argv) shown += (shown.empty() ? "" : " ") + a;
    if (st < 0 || !WIFEXITED(st) || WEXITSTATUS(st) != 0)
        fail_usage("the host compiler " + k.program + " " + status_text(st) +
                   " when asked for its predefined names and include directories (" + shown + ")" +
                   shown_output(search));
    if (!parse_answer(defs, search, &p))
        fail_usage("the host compiler " + k.program + " printed no include search list (" + shown + ")");
    if (!path.empty()) cache_write(dir, path, cache_text(k, stamp, version, p));
    return p;
}
