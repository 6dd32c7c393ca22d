// vornpp: the front end that runs vorn for a build.
//
// vornpp takes a command line in the manner of a compiler's preprocessing
// step (one input, -o, -I, -D, -U, the -M family), runs vorn (or vornlite)
// as a child process, and gives the build plain text, diagnostics in the
// file:line: form, an exit status that fails on every error, an output that
// appears only whole, and dependency lists made from the files vorn itself
// reports opening.  This header names the routines of its files and the
// state they share:
//
//   options.cpp  the command line, --help, the program to run, --version
//   run.cpp      the child process, its three pipes, the signals and the
//                temporary files
//   console.cpp  vorn's console text turned into diagnostics
//   deps.cpp     the dependency list
//   host.cpp     the host compiler's include directories and predefined
//                names, asked once and kept in a cache
//   main.cpp     the order of a run and its exit status
//
// It is a separate program that runs vorn, not a part of it: it carries no
// trace points.  It uses no exceptions and no RTTI.

#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// ---- options (options.cpp) ----

constexpr const char* VORNPP_VERSION = "1.0";

enum dep_kind { DEP_NONE, DEP_ONLY, DEP_BESIDE };  // none; -M/-MM; -MD/-MMD

extern std::string opt_input;           // the input as given; "-" for standard input
extern std::string opt_output;          // -o as given; empty for none
extern std::vector<std::string> opt_vorn_args;  // options and trace switches for vorn
extern std::vector<std::string> opt_system_dirs; // -isystem and the host profile's directories, as passed to vorn
extern bool opt_raw;                    // --raw: vorn's bytes unchanged
extern bool opt_werror;                 // -Werror
extern dep_kind opt_deps;
extern bool opt_deps_user;              // -MM/-MMD: leave out system headers
extern bool opt_deps_phony;             // -MP
extern std::string opt_dep_file;        // -MF as given; empty for none
extern std::vector<std::string> opt_targets;  // -MT/-MQ, each already quoted as needed
extern std::string opt_program;         // the vorn program to run

void opt_parse(int argc, char** argv);  // ends the run on a usage error, --help, --version
std::string find_program();  // "" when none is found (a message is printed)
bool is_program(const std::string& path);          // an executable regular file
std::string find_on_path(const std::string& name);  // the first such file of that name on PATH, or ""
void print_version();       // --version
bool name_is_vorn_safe(const std::string& name);  // vorn may be given the name as it stands
std::string vorn_arg_name(const std::string& name);  // a name vorn does not take for a switch

// ---- the host compiler's profile (host.cpp) ----

struct host_define {
    std::string name;   // with its parameters, "(c)", when function_like
    std::string value;
    bool function_like;
};

struct host_profile {
    std::vector<std::string> quote_dirs;  // searched for "name" only
    std::vector<std::string> angle_dirs;  // searched for both forms, after the quote ones
    std::vector<host_define> defines;     // in the compiler's order
};

// The profile of the compiler cc (a path, or a name looked for on PATH)
// under flags; from the cache unless use_cache is false.  Ends the run with
// a message when the compiler cannot give it.
host_profile host_profile_of(const std::string& cc, const std::vector<std::string>& flags, bool use_cache);

// ---- output helpers (run.cpp) ----

void put_err(const std::string& text);  // to standard error, whole
bool write_all(int fd, const char* p, size_t n);  // all of n bytes, after interruptions; false on an error
[[noreturn]] void fail_usage(const std::string& text);  // "vornpp: TEXT", status 1

// ---- the run (run.cpp) ----

constexpr int TEMP_OUTPUT = 0;  // slots of the temporary files
constexpr int TEMP_DEPS = 1;
constexpr int TEMP_SLOTS = 2;

extern std::vector<std::string> run_opened;  // the names vorn opened, in order
extern int run_signal;                       // the first stop signal vornpp took, or 0

void signals_init();
int signal_taken();  // the first stop signal taken so far, or 0
int temp_create(int slot, const std::string& target);  // a descriptor, or -1 with a message
bool temp_commit(int slot, const std::string& target);  // renamed over target; false with a message
void temp_drop(int slot);
void temps_drop_all();
// Runs the program with args and the input in_arg (in_fd: a descriptor the
// child keeps, or -1); out_fd takes the output (-1: dropped; 1: standard
// output, written as it becomes free).  The wait status, or -1 when the
// program could not be started.
int run_child(const std::vector<std::string>& args, const std::string& in_arg, int in_fd, int out_fd);
bool run_list_broken();  // the list of opened names ended inside a name
[[noreturn]] void end_by_signal(int sig);   // temporary files removed, then by sig's default action
[[noreturn]] void end_for_signal(int sig);  // as vorn ends for sig: status 1 for SIGINT
int copy_input(int src);  // a descriptor of an unlinked copy of src's bytes, or -1
extern bool run_stdout_broken;  // standard output's reader went away

// ---- console (console.cpp) ----

extern std::string main_display;  // the main input's name in diagnostics
extern int cons_errors;           // diagnostics that are not warnings
extern int cons_warnings;
extern bool cons_muted;           // set once standard output's reader has gone

void console_feed(const char* p, size_t n);  // more of vorn's console text
void console_finish();                        // the end of it

// ---- dependencies (deps.cpp) ----

std::string make_quote(const std::string& name);  // a name as make reads it
// The dependency list; false, with a message, when a name cannot be written.
bool deps_text(std::string* out);
std::string default_dep_file();  // "" when none can be made
