// The program's entry: the command line and the start-up and end of a run.
//
// The start-up runs in a fixed order.  The tracing library starts and takes
// every ++/-- switch off the command line, wherever it stood; the macro
// table is emptied; one keyboard poll lets a Ctrl-C typed in advance stop
// the run before the banner.  Then the banner, the include directories from
// INCLUDE, and the remaining arguments in order: options are recognised only
// as whole arguments, an option's value is always the next argument, and
// any other argument is the input file and then the output file.  The first
// bad argument decides the message, and each such failure ends the run with
// exit status 1.
//
// The input file is opened first and held, then the output file is created,
// then the input is pushed on the input stack with the handle already open
// (the trace lines come in the order of creating, then opening): a name
// that cannot be read, or a want of descriptors, is reported with the
// output name left untouched.  An output name that is the input
// name, or that names the same existing file, is refused before anything is
// touched, so the input can never be truncated; so is an output that is the
// regular file standard output or standard error writes to.
// Then the stack the run may still use is measured, which bounds the nesting
// of macro expansions, the predefined names are entered, the first line is
// begun, and the main text loop runs over the whole input; the end of the run closes the
// output, prints the memory total under "m_stat" and the statistics report
// under "dump", and ends with exit status 0, or 1 when a read or a write of
// a file failed on the way ("Can not read NAME", "Disk full.").
//
// INCLUDE is split at each ";" in a working copy; every element, an empty
// one too, becomes a prefix with one "/" added, and a ";" at the very
// end adds nothing.  The copy is a local area when the value fits, a block
// of the value's own size otherwise, so a value of any length is taken.

#include <cstdio>
#include <cstring>

#include "directives/directives.h"
#include "driver/driver.h"
#include "iso/iso.h"
#include "macros/macros.h"
#include "support/support.h"
#include "sys/sys.h"
#include "trace/trace.h"

int16_t keep_flag;
int16_t nest_flag;
int16_t slc_flag = 1;
char* paths[MAX_PATHS];
// The separator added to a directory prefix: the host's own, so that a name
// found through a prefix is a path that other tools take as it stands.
static constexpr const char* DIR_SEP = "/";
int16_t n_paths;

// Prints the usage text.
static void usage() {
    printf("usage: vorn in out [options] ++/--routine\n\n");
    printf("-c           keep all comments and white space\n");
    printf("-d id=value  #define id value\n");
    printf("-n           comments DO nest\n");
    printf("-s <path>    set search path for #include's\n");
    printf("-u id        #undef id\n");
    printf("-x           disallow single-line comments\n");
}

// Splits the value of INCLUDE into the first entries of paths.
static void read_include() {
    const char* value = host_getenv("INCLUDE");
    if (value == nullptr) return;

    char local[INCLUDE_COPY_SIZE];
    char* copy = local;
    size_t len = std::strlen(value);
    if (len < sizeof local)
        std::memcpy(local, value, len + 1);
    else
        copy = str_alloc(value);

    char* p = copy;
    for (;;) {
        char* elem = p;
        while (*p != '\0' && *p != ';') p++;
        if (*p == ';') *p++ = '\0';
        if (n_paths >= MAX_PATHS) {
            printf("too many default path names.\n");
            host_exit(1);
        }
        char* prefix = str_mcat(elem, DIR_SEP);
        if (TRACEP("main")) printf("default path: %s\n", elem);
        paths[n_paths++] = prefix;
        if (*p == '\0') break;
    }
    if (copy != local) m_free(copy);
}

// Says that a file of the start-up cannot be opened, and why when it is a
// want of descriptors rather than the file.
static void cannot_open(const char* name) {
    if (host_open_no_handle())
        printf("Can not open %s: too many open files.\n", name);
    else
        printf("Can not open %s\n", name);
}

// Takes the value of the option at argv[i]; ends the run when none follows.
static char* option_value(int argc, char** argv, int i, const char* trailing) {
    if (i + 1 >= argc) {
        printf("%s", trailing);
        host_exit(1);
    }
    return argv[i + 1];
}

// The whole run, from the start-up to the end of the main text loop.
static void vorn_run(int argc, char** argv) {
    tq_init(TQ_VERSION);
    TQ_PARSE(&argc, argv, "++", "--");
    mst_init();
    sysabort();

    TQ_NAME("main");
    TICKB(tq_self);
    printf("%s\n", "VORN V5.3:  August 4, 1989");
    read_include();

    if (argc < 3) {
        usage();
        host_exit(1);
    }

    const char* in_name = nullptr;
    const char* out_name = nullptr;
    for (int i = 1; i < argc; i++) {
        char* arg = argv[i];
        if (str_eq(arg, "-c")) {
            keep_flag = 1;
        } else if (str_eq(arg, "-d")) {
            char* name = option_value(argc, argv, i++, "Trailing -d.\n");
            char* text = name;
            while (*text != '\0' && *text != '=') text++;
            if (*text == '=') *text++ = '\0';
            mst_enter(name, text, -1);
        } else if (std::strcmp(arg, "-i") == 0) {  // no str_eq pass: runs without -i count as before
            iso_flag = 1;
        } else if (str_eq(arg, "-n")) {
            nest_flag = 1;
        } else if (str_eq(arg, "-s")) {
            char* dir = option_value(argc, argv, i++, "Trailing -s.\n");
            if (n_paths >= MAX_PATHS) {
                printf("too many path names.\n");
                host_exit(1);
            }
            paths[n_paths++] = str_mcat(dir, DIR_SEP);
        } else if (str_eq(arg, "-u")) {
            mst_unarg(option_value(argc, argv, i++, "Trailing -u.\n"));
        } else if (str_eq(arg, "-x")) {
            slc_flag = 0;
        } else if (in_name == nullptr) {
            in_name = arg;
        } else if (out_name == nullptr) {
            out_name = arg;
        } else {
            printf("Extra file argument: %s\n", arg);
            host_exit(1);
        }
    }

    if (in_name == nullptr) {
        printf("Missing input, output file arguments.\n");
        host_exit(1);
    }
    if (out_name == nullptr) {
        printf("Missing output file argument.\n");
        host_exit(1);
    }
    // Creating the output would truncate the input.
    if (str_eq(in_name, out_name) || host_same_file(in_name, out_name))
        fatal("Can not copy input file to output file.");
    // An output that is the console's file would take in the console text.
    if (host_is_console(out_name)) fatal("Output file is also the console.");

    // The input is opened before the output is created, and that handle is
    // the one sysopen takes: a name that cannot be read, also for want of a
    // descriptor, is reported with the file named as the output as it was,
    // so a slip on the command line (the names swapped, an option glued to
    // its value) destroys nothing.
    if (!host_hold(in_name)) {
        cannot_open(in_name);
        host_exit(1);
    }
    if (!syscreat(out_name)) {
        cannot_open(out_name);
        host_exit(1);
    }
    if (!sysopen(in_name)) {
        printf("Can not open %s\n", in_name);
        sysquit();
    }

    x_stack_bound(host_stack_room());
    if (iso_flag) {
        iso_run();  // the ISO mode's own predefined names and main loop
    } else {
        mst_predef();
        begin_line(1);
        copy_file();
    }

    sysoclose();
    if (TRACE("m_stat")) m_stat();
    if (TRACE("dump")) tq_report();
    sysend();
    RETURN_EXITS(tq_self);
}

int main(int argc, char** argv) {
    host_init();
    vorn_run(argc, argv);
    host_exit(out_lost || in_lost || iso_failed ? 1 : 0);  // a run that lost output or input, or met #error, has not succeeded
}
