// vornpp's entry: the order of a run and its exit status.
//
// A run: the command line; the input made something vorn can read (a
// regular file under a name vorn takes as it stands is passed by name;
// standard input, a pipe or a device is first copied to an unlinked file,
// and that and a name vorn would misread are passed as /dev/fd/N); the
// output and the dependency list given their places (a file named by -o or
// -MF is written under a temporary name); vorn run over it all; and then,
// only when the run succeeded, the dependency list written and both files
// renamed into place, the list first, so that a list is never older than
// its output.
//
// The run fails, and nothing is renamed, when vorn ended with a status
// other than 0, reported any diagnostic that is not a warning (or, with
// -Werror, any at all), when the list of opened files is broken, or when an
// output would be written over a file the run read.  A signal ends vornpp the
// way it ended vorn: by that signal, or with status 1 after a Ctrl-C.

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "vornpp/vornpp.h"

[[noreturn]] static void fail() {
    if (signal_taken() != 0) end_for_signal(run_signal);
    temps_drop_all();
    std::exit(1);
}

// Opens /dev/null on a closed standard descriptor, so that no file of the
// run takes its place.
static void standard_descriptors() {
    for (int fd = 0; fd <= 2; fd++) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        int got = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        if (got >= 0 && got != fd) {
            dup2(got, fd);
            close(got);
        }
    }
}

// 1 when both names exist and are one file.
static bool same_file(const std::string& a, const std::string& b) {
    struct stat sa, sb;
    return stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

int main(int argc, char** argv) {
    standard_descriptors();
    opt_parse(argc, argv);
    signals_init();

    // The input.
    int in_fd = -1;
    std::string in_arg;
    if (opt_input == "-") {
        main_display = "<stdin>";
        in_fd = copy_input(0);
        if (in_fd < 0) fail();
    } else {
        main_display = opt_input;
        int fd = open(opt_input.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat st;
        if (fd < 0 || fstat(fd, &st) != 0) fail_usage(opt_input + ": " + std::strerror(errno));
        if (S_ISDIR(st.st_mode)) fail_usage(opt_input + ": " + std::strerror(EISDIR));
        if (S_ISREG(st.st_mode) && name_is_vorn_safe(opt_input)) {
            in_arg = vorn_arg_name(opt_input);
            close(fd);
        } else if (S_ISREG(st.st_mode)) {
            in_fd = fd;
        } else {
            in_fd = copy_input(fd);
            close(fd);
            if (in_fd < 0) fail();
        }
    }
    if (in_fd >= 0) in_arg = "/dev/fd/" + std::to_string(in_fd);

    // Where the output and the list go: a file, or standard output ("-").
    bool out_to_file = opt_deps != DEP_ONLY && !opt_output.empty() && opt_output != "-";
    std::string dep_dest;
    if (opt_deps == DEP_ONLY)
        dep_dest = !opt_dep_file.empty() ? opt_dep_file : opt_output.empty() ? "-" : opt_output;
    else if (opt_deps == DEP_BESIDE)
        dep_dest = !opt_dep_file.empty() ? opt_dep_file : default_dep_file();
    std::string targets[2] = {out_to_file ? opt_output : "", dep_dest != "-" ? dep_dest : ""};
    for (const std::string& t : targets)
        if (!t.empty() && opt_input != "-" && same_file(t, opt_input))
            fail_usage(t + " is the input file; it would be lost");

    int out_fd = opt_deps == DEP_ONLY ? -1 : 1;
    if (out_to_file) {
        out_fd = temp_create(TEMP_OUTPUT, opt_output);
        if (out_fd < 0) fail();
    }

    int status = run_child(opt_vorn_args, in_arg, in_fd, out_fd);

    if (run_stdout_broken) end_by_signal(SIGPIPE);
    if (status >= 0 && WIFSIGNALED(status)) {
        int sig = WTERMSIG(status);
        if (sig == SIGINT || sig == SIGTERM || sig == SIGHUP || sig == SIGKILL || run_signal != 0)
            end_by_signal(sig);
        put_err("vornpp: " + opt_program + " ended by signal " + std::to_string(sig) + " (" +
                strsignal(sig) + ")\n");
        fail();
    }
    if (signal_taken() != 0) end_for_signal(run_signal);
    if (status < 0) fail();

    bool failed = WEXITSTATUS(status) != 0 || cons_errors > 0;
    if (opt_werror && cons_warnings > 0) {
        if (!failed) put_err("vornpp: warnings are treated as errors (-Werror)\n");
        failed = true;
    }
    if (run_list_broken()) {
        put_err("vornpp: the list of opened files from " + opt_program + " ends inside a name\n");
        failed = true;
    }
    if (!failed && opt_deps != DEP_NONE && run_opened.empty()) {
        put_err("vornpp: " + opt_program + " reported no opened file (does it keep VORN_OPENED_FD?)\n");
        failed = true;
    }
    if (failed) fail();

    // An output over a file the run read would lose it.
    for (const std::string& t : targets)
        for (const std::string& name : run_opened)
            if (!t.empty() && same_file(t, name)) {
                put_err("vornpp: " + t + " is a file the run read (" + name + "); it would be lost\n");
                fail();
            }

    if (opt_deps != DEP_NONE) {
        std::string text;
        if (!deps_text(&text)) fail();
        if (dep_dest == "-") {
            if (!write_all(1, text.data(), text.size())) {
                put_err(std::string("vornpp: cannot write the dependency list: ") + std::strerror(errno) + "\n");
                fail();
            }
        } else {
            int fd = temp_create(TEMP_DEPS, dep_dest);
            if (fd < 0) fail();
            bool ok = write_all(fd, text.data(), text.size());
            int err = errno;
            if (close(fd) != 0 && ok) {
                ok = false;
                err = errno;
            }
            if (!ok) {
                put_err("vornpp: cannot write " + dep_dest + ": " + std::strerror(err) + "\n");
                fail();
            }
            if (!temp_commit(TEMP_DEPS, dep_dest)) fail();
        }
    }
    if (out_to_file) {
        if (close(out_fd) != 0) {
            put_err("vornpp: cannot write " + opt_output + ": " + std::strerror(errno) + "\n");
            fail();
        }
        if (!temp_commit(TEMP_OUTPUT, opt_output)) fail();
    }
    // A signal during the renames: the run is not taken as a success.
    if (signal_taken() != 0) end_for_signal(run_signal);
    return 0;
}
