// The command line of vornpp, and the program it runs.
//
// The options are those of a compiler's preprocessing step: one input (a
// file, or "-" for standard input), -o, -I, -isystem, -D, -U, -C, -Werror
// and the -M family, each value either glued to its option (-Iinc) or the
// next argument (-I inc); "--" ends the options, so that any later argument
// is a file name.  Arguments of the form ++name and --name that are not
// vornpp's own long options are vorn's trace switches and go to it as they
// stand.
//
// -D and -U are worked out here, in their order: for each name the last of
// its -D and -U decides.  A name left defined is passed as vorn's -d; a name
// left undefined is not passed at all, except a predefined name (__FILE__
// and the rest), which vorn enters after its options: -u drops that entry.
// vorn's -u drops the next definition of a name whatever it is, so it is
// never passed for any other name, and the source's own #define is kept.  A
// predefined name that a -D sets gets a -u after its -d, which drops the
// predefined entry instead of reporting it as a redefinition.  A -D of
// NAME(PARAMS) defines a function-like macro, which only vorn's ISO mode
// takes: it is refused without a -std= mode.
//
// The host profile: with --host-cc=CC, or with the compiler that
// VORNPP_HOST_CC names when no --host-cc or --no-host-cc is given, the
// compiler's include directories and predefined names (host.cpp) come
// before the command line's own: its "..." directories first, then -I and
// -isystem, then its <...> directories (the files found under its
// directories are system headers to -MM and -MMD), and its names as if
// given with -D before every -D and -U of the command line, which may
// replace or cancel them.  The names vorn predefines itself are left out,
// so that vorn's own definitions stand; in vorn's own language (without
// -std=) the function-like ones are left out too, since vorn's -d cannot
// define them.  -std= and the flags -m..., -O..., -f... and -pthread go to
// the compiler when it is asked: they change its answer.
//
// A name that vorn could take for one of its switches (one that begins with
// "-" or "++") is passed with "./" in front, and a directory that begins
// with "++" or "--" likewise.
//
// The program: --vorn=PATH names it.  Otherwise vorn (vornlite with --lite,
// or when this program runs under a name that holds "lite") is looked for
// beside this program (the directory of /proc/self/exe), then in the
// environment variable VORNPP_VORN, then on PATH.

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "vornpp/vornpp.h"

std::string opt_input = "-";
std::string opt_output;
std::vector<std::string> opt_vorn_args;
std::vector<std::string> opt_system_dirs;
bool opt_raw;
bool opt_werror;
dep_kind opt_deps = DEP_NONE;
bool opt_deps_user;
bool opt_deps_phony;
std::string opt_dep_file;
std::vector<std::string> opt_targets;
std::string opt_program;

static bool opt_lite;
static bool opt_version;

// One -D or -U, in command-line order.
struct macro_op {
    std::string name;
    std::string value;
    bool define;
    std::string params;  // "(a, b)" of a function-like macro (a -D or the host profile), else empty
};

static void usage() {
    put_err(
        "usage: vornpp [options] [input|-] [-o output|-]\n"
        "\n"
        "Preprocesses one C file with vorn for a build: plain text out (LF line ends,\n"
        "no 0x1A), diagnostics as file:line: error: text on standard error, status 1\n"
        "after any error, the output written only when the run succeeds.\n"
        "\n"
        "  -o FILE             write the output to FILE (- or none: standard output)\n"
        "  -I DIR              add DIR to the include search (vorn's -s)\n"
        "  -isystem DIR        the same, after every -I; left out of -MM and -MMD lists\n"
        "  -D NAME[=VALUE]     define NAME (VALUE 1 when none is given)\n"
        "  -U NAME             cancel an earlier -D of NAME, or the predefined NAME\n"
        "  -C                  keep comments and white space (vorn's -c)\n"
        "  --nested-comments   block comments nest (vorn's -n)\n"
        "  --no-line-comments  do not recognise // comments (vorn's -x)\n"
        "  --raw               keep vorn's bytes: CR LF line ends and the final 0x1A\n"
        "  -Werror             fail on warnings too\n"
        "  -std=STD            ISO C rules (vorn -i): c99, c11, c17, c2x, gnu99, gnu11, gnu17\n"
        "  --host-cc=CC        the include directories and predefined names of the\n"
        "                      compiler CC (default: VORNPP_HOST_CC), kept in a cache\n"
        "  --no-host-cc        no host profile, whatever VORNPP_HOST_CC says\n"
        "  --no-host-cache     ask the host compiler again; read and write no cache\n"
        "  -m..., -O..., -f..., -pthread\n"
        "                      flags that change the host compiler's answer\n"
        "  -M, -MM             write the dependency list instead of the output\n"
        "  -MD, -MMD           write the dependency list beside the output\n"
        "  -MF FILE            the dependency list goes to FILE\n"
        "  -MT TARGET          the rule's target, as written\n"
        "  -MQ TARGET          the rule's target, quoted for make\n"
        "  -MP                 add an empty rule for every header\n"
        "  --lite              run vornlite instead of vorn\n"
        "  --vorn=PATH         run the program PATH\n"
        "  ++name, --name      vorn's trace switches, passed on; console text to stderr\n"
        "  --                  every later argument is a file name\n"
        "  --help, --version\n");
}

// 1 when s is a C identifier.
static bool is_identifier(const std::string& s) {
    if (s.empty()) return false;
    for (size_t i = 0; i < s.size(); i++) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
        if (!letter && !(i > 0 && c >= '0' && c <= '9')) return false;
    }
    return true;
}

static bool starts_with(const std::string& s, const char* prefix) {
    return s.compare(0, std::strlen(prefix), prefix) == 0;
}

static bool is_predefined(const std::string& name) {
    static const char* const names[] = {"__LINE__", "__FILE__", "__STDC__", "__TIME__", "__DATE__"};
    for (const char* n : names)
        if (name == n) return true;
    return false;
}

// The names vorn defines itself in the ISO mode (iso) or in its own
// language, which a host profile leaves to vorn.
static bool vorn_defines(const std::string& name, bool iso) {
    static const char* const iso_names[] = {"__COUNTER__", "__STDC_VERSION__", "__STDC_HOSTED__"};
    if (is_predefined(name)) return true;
    for (const char* n : iso_names)
        if (iso && name == n) return true;
    return false;
}

// vorn reads a backslash in a file name as a directory separator.
bool name_is_vorn_safe(const std::string& name) { return name.find('\\') == std::string::npos; }

// The name as an argument of vorn: "./" in front of one that vorn would take
// for an option or a trace switch.
std::string vorn_arg_name(const std::string& name) {
    if (starts_with(name, "-") || starts_with(name, "++")) return "./" + name;
    return name;
}

// A directory as the value of vorn's -s: no trailing '/' (vorn adds one),
// and no leading "++" or "--", which vorn's trace parser would take.
static std::string vorn_dir(std::string dir) {
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    if (starts_with(dir, "++") || starts_with(dir, "--")) dir = "./" + dir;
    return dir;
}

void opt_parse(int argc, char** argv) {
    std::vector<macro_op> macros;
    std::vector<std::string> dirs, trace;
    bool keep = false, nest = false, no_slc = false;
    std::string std_version;  // __STDC_VERSION__ of -std=, empty without it
    std::string std_flag;     // -std= as given
    std::string host_cc;      // --host-cc=
    bool no_host_cc = false, no_host_cache = false;
    std::vector<std::string> host_flags;  // for the host compiler's answer
    std::string function_like;  // the first -D of a function-like macro, for the message
    bool input_given = false, options_ended = false;

    for (int i = 1; i < argc; i++) {
        std::string a = argv[i];
        // The value of an option: glued to it, or the next argument.
        auto value = [&](const char* option) -> std::string {
            size_t n = std::strlen(option);
            if (a.size() > n) return a.substr(n);
            if (i + 1 >= argc) fail_usage(std::string(option) + " needs a value");
            return argv[++i];
        };

        if (options_ended || a == "-" || a.empty() || a[0] != '-' ) {
            if (!options_ended && starts_with(a, "++")) {
                trace.push_back(a);
                continue;
            }
            if (input_given) fail_usage("more than one input file: " + a);
            opt_input = a;
            input_given = true;
        } else if (a == "--") {
            options_ended = true;
        } else if (a == "--help") {
            usage();
            std::exit(0);
        } else if (a == "--version") {
            opt_version = true;
        } else if (a == "--nested-comments") {
            nest = true;
        } else if (a == "--no-line-comments") {
            no_slc = true;
        } else if (a == "--raw") {
            opt_raw = true;
        } else if (a == "--lite") {
            opt_lite = true;
        } else if (starts_with(a, "--host-cc=") || a == "--host-cc") {
            host_cc = a == "--host-cc" ? value("--host-cc") : a.substr(10);
            if (host_cc.empty()) fail_usage("--host-cc= needs a compiler");
            no_host_cc = false;
        } else if (a == "--no-host-cc") {
            no_host_cc = true;
            host_cc.clear();
        } else if (a == "--no-host-cache") {
            no_host_cache = true;
        } else if (starts_with(a, "--vorn=")) {
            opt_program = a.substr(7);
            if (opt_program.empty()) fail_usage("--vorn= needs a program");
        } else if (starts_with(a, "--")) {
            trace.push_back(a);
        } else if (a == "-C") {
            keep = true;
        } else if (starts_with(a, "-std=")) {
            // The values a compiler gives __STDC_VERSION__ for each standard.
            static const char* const versions[][2] = {
                {"c99", "199901L"},   {"gnu99", "199901L"}, {"c11", "201112L"},
                {"gnu11", "201112L"}, {"c17", "201710L"},   {"gnu17", "201710L"},
                {"c18", "201710L"},   {"gnu18", "201710L"}, {"c2x", "202000L"},
                {"gnu2x", "202000L"}};
            std_version.clear();
            for (const auto& v : versions)
                if (a.substr(5) == v[0]) std_version = v[1];
            if (std_version.empty()) fail_usage("unknown standard " + a + " (c99, c11, c17, c2x, gnu99, gnu11, gnu17)");
            std_flag = a;
        } else if (a == "-Werror") {
            opt_werror = true;
        } else if (a == "-M" || a == "-MM") {
            opt_deps = DEP_ONLY;
            opt_deps_user = a == "-MM";
        } else if (a == "-MD" || a == "-MMD") {
            if (opt_deps != DEP_ONLY) opt_deps = DEP_BESIDE;
            opt_deps_user = opt_deps_user || a == "-MMD";
        } else if (a == "-MP") {
            opt_deps_phony = true;
        } else if (starts_with(a, "-MF")) {
            opt_dep_file = value("-MF");
        } else if (starts_with(a, "-MT")) {
            opt_targets.push_back(value("-MT"));
        } else if (starts_with(a, "-MQ")) {
            opt_targets.push_back(make_quote(value("-MQ")));
        } else if (starts_with(a, "-isystem")) {
            std::string d = value("-isystem");
            if (d.empty()) fail_usage("-isystem needs a directory");
            opt_system_dirs.push_back(vorn_dir(d));
        } else if (starts_with(a, "-o")) {
            opt_output = value("-o");
            if (opt_output.empty()) fail_usage("-o needs a file name");
        } else if (starts_with(a, "-I")) {
            std::string d = value("-I");
            if (d.empty()) fail_usage("-I needs a directory");
            dirs.push_back(vorn_dir(d));
        } else if (starts_with(a, "-D")) {
            std::string v = value("-D");
            size_t eq = v.find('=');
            macro_op m{v.substr(0, eq), eq == std::string::npos ? "1" : v.substr(eq + 1), true, ""};
            // NAME(PARAMS): a function-like macro, which only the ISO mode
            // takes (checked once every -std= is known); vorn reads the
            // parameters.
            size_t paren = m.name.find('(');
            if (paren != std::string::npos && paren > 0 && m.name.back() == ')') {
                m.params = m.name.substr(paren);
                m.name.resize(paren);
                function_like = "-D " + v;
            }
            if (!is_identifier(m.name))
                fail_usage("-D " + v + ": the name must be an identifier");
            macros.push_back(m);
        } else if (starts_with(a, "-U")) {
            std::string v = value("-U");
            if (!is_identifier(v)) fail_usage("-U " + v + ": the name must be an identifier");
            macros.push_back(macro_op{v, "", false, ""});
        } else if ((starts_with(a, "-m") || starts_with(a, "-O") || starts_with(a, "-f")) && a.size() > 2) {
            host_flags.push_back(a);
        } else if (a == "-O" || a == "-pthread") {
            host_flags.push_back(a);
        } else {
            fail_usage("unknown option " + a + " (see vornpp --help)");
        }
    }

    if (!function_like.empty() && std_version.empty())
        fail_usage(function_like + ": the name must be an identifier (function-like macros need "
                   "one of the -std= modes)");

    if (opt_program.empty()) {
        const char* base = std::strrchr(argv[0], '/');
        base = base != nullptr ? base + 1 : argv[0];
        if (std::strstr(base, "lite") != nullptr) opt_lite = true;
        opt_program = find_program();
        if (opt_program.empty()) std::exit(1);
    }
    if (opt_version) {
        print_version();
        std::exit(0);
    }

    if (opt_deps == DEP_NONE && (!opt_dep_file.empty() || !opt_targets.empty() || opt_deps_phony))
        fail_usage("-MF, -MT, -MQ and -MP need -M, -MM, -MD or -MMD");
    if (opt_deps != DEP_NONE && opt_input == "-" && opt_targets.empty() &&
        (opt_deps == DEP_ONLY || opt_output.empty() || opt_output == "-"))
        fail_usage("a dependency list of standard input needs -MT or -MQ for its target");
    if (opt_deps == DEP_BESIDE && opt_dep_file.empty() && default_dep_file().empty())
        fail_usage("-MD and -MMD with standard input need -MF or -o FILE");
    if (!opt_output.empty() && opt_output != "-" && opt_output == opt_dep_file)
        fail_usage("-o and -MF name the same file: " + opt_output);

    // The host profile.
    if (host_cc.empty() && !no_host_cc) {
        const char* env = std::getenv("VORNPP_HOST_CC");
        if (env != nullptr) host_cc = env;
    }
    if (host_cc.empty() && !host_flags.empty())
        fail_usage(host_flags[0] + " is a flag of the host compiler: it needs --host-cc or VORNPP_HOST_CC");
    std::vector<std::string> quote_dirs;
    if (!host_cc.empty()) {
        std::vector<std::string> flags;
        if (!std_flag.empty()) flags.push_back(std_flag);
        flags.insert(flags.end(), host_flags.begin(), host_flags.end());
        host_profile p = host_profile_of(host_cc, flags, !no_host_cache);
        std::vector<macro_op> first;
        for (const host_define& d : p.defines) {
            size_t paren = d.function_like ? d.name.find('(') : d.name.size();
            macro_op m{d.name.substr(0, paren), d.value, true, d.name.substr(paren)};
            if (vorn_defines(m.name, !std_version.empty()) || (d.function_like && std_version.empty())) continue;
            first.push_back(m);
        }
        macros.insert(macros.begin(), first.begin(), first.end());
        for (const std::string& d : p.quote_dirs) quote_dirs.push_back(vorn_dir(d));
        for (const std::string& d : p.angle_dirs) opt_system_dirs.push_back(vorn_dir(d));
    }

    // vorn's own arguments: options first, then the trace switches in order.
    if (!std_version.empty()) {
        opt_vorn_args.push_back("-i");
        opt_vorn_args.push_back("-d");
        opt_vorn_args.push_back("__STDC_VERSION__=" + std_version);
    }
    if (keep) opt_vorn_args.push_back("-c");
    if (nest) opt_vorn_args.push_back("-n");
    if (no_slc) opt_vorn_args.push_back("-x");
    for (const std::string& d : quote_dirs) {
        opt_vorn_args.push_back("-s");
        opt_vorn_args.push_back(d);
    }
    for (const std::string& d : dirs) {
        opt_vorn_args.push_back("-s");
        opt_vorn_args.push_back(d);
    }
    for (const std::string& d : opt_system_dirs) {
        opt_vorn_args.push_back("-s");
        opt_vorn_args.push_back(d);
    }
    std::vector<std::string> seen;
    for (size_t i = 0; i < macros.size(); i++) {
        const std::string& name = macros[i].name;
        bool first = true;
        for (const std::string& s : seen) first = first && s != name;
        if (!first) continue;
        seen.push_back(name);
        const macro_op* last = &macros[i];
        for (size_t j = i + 1; j < macros.size(); j++)
            if (macros[j].name == name) last = &macros[j];
        if (last->define) {
            opt_vorn_args.push_back("-d");
            opt_vorn_args.push_back(name + last->params + "=" + last->value);
        }
        if (is_predefined(name)) {
            opt_vorn_args.push_back("-u");
            opt_vorn_args.push_back(name);
        }
    }
    for (const std::string& t : trace) opt_vorn_args.push_back(t);
    // The profile's "..." directories are system directories to -MM too.
    opt_system_dirs.insert(opt_system_dirs.end(), quote_dirs.begin(), quote_dirs.end());
}

bool is_program(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

std::string find_on_path(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string p = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    for (;;) {
        size_t colon = p.find(':', start);
        std::string dir = p.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
        std::string candidate = (dir.empty() ? std::string(".") : dir) + "/" + name;
        if (is_program(candidate)) return candidate;
        if (colon == std::string::npos) return "";
        start = colon + 1;
    }
}

std::string find_program() {
    const char* name = opt_lite ? "vornlite" : "vorn";
    char self[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n > 0) {
        self[n] = '\0';
        char* slash = std::strrchr(self, '/');
        if (slash != nullptr) {
            std::string beside = std::string(self, static_cast<size_t>(slash - self + 1)) + name;
            if (is_program(beside)) return beside;
        }
    }
    const char* env = std::getenv("VORNPP_VORN");
    if (env != nullptr && *env != '\0') return env;
    std::string found = find_on_path(name);
    if (!found.empty()) return found;
    put_err(std::string("vornpp: cannot find ") + name +
            " (looked beside vornpp, in VORNPP_VORN and on PATH; --vorn=PATH names it)\n");
    return "";
}

// --version: this program's version, and the banner of the program it runs,
// which prints it when run without arguments.
void print_version() {
    std::string text = std::string("vornpp ") + VORNPP_VERSION + ", running " + opt_program + "\n";
    int fds[2];
    if (pipe(fds) != 0) {
        put_err(text);
        return;
    }
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        dup2(fds[1], 1);
        dup2(fds[1], 2);
        execl(opt_program.c_str(), opt_program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    std::string got;
    char buf[4096];
    ssize_t r;
    while (pid > 0 && (r = read(fds[0], buf, sizeof buf)) != 0) {
        if (r < 0) continue;  // interrupted
        got.append(buf, static_cast<size_t>(r));
    }
    close(fds[0]);
    int status;
    if (pid > 0) waitpid(pid, &status, 0);
    // The banners are the lines before the usage text.
    size_t usage_at = got.find("usage:");
    text += usage_at == std::string::npos ? "(the program printed no banner)\n" : got.substr(0, usage_at);
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0)
        std::exit(1);
}
