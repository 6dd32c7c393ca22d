// The dependency list: a make rule whose target is the output (or the
// object file) and whose prerequisites are the files vorn opened.
//
// The prerequisites are the main input under the name it was given (none
// for standard input), then every other file vorn reported opening, each
// once, in the order of its first opening.  -MM and -MMD leave out the files
// found under an -isystem directory.  The rule is written as
//
//     target: main.c include/a.h config/b.h
//
// where a name that would take the line past 75 columns goes to the next
// line, after a blank and a backslash, and starts it with one blank.  -MP
// adds an empty rule for every prerequisite but the main input
// ("\nname:\n"), so that a header that is removed does not stop make.
//
// Names are quoted as make reads them: a blank or a tab gets a backslash
// (and the backslashes just before it are doubled), '#' and ':' get a
// backslash, '$' is written "$$".  A newline cannot be written in a make
// rule at all: a list that would need one is refused, so that no wrong list
// is written.  -MT targets stand as written; -MQ targets and the default
// target are quoted.

#include "vornpp/vornpp.h"

constexpr size_t DEP_COLUMNS = 75;

std::string make_quote(const std::string& name) {
    std::string q;
    for (size_t i = 0; i < name.size(); i++) {
        char c = name[i];
        if (c == ' ' || c == '\t') {
            for (size_t j = i; j > 0 && name[j - 1] == '\\'; j--) q += '\\';
            q += '\\';
        } else if (c == '#' || c == ':') {
            q += '\\';
        } else if (c == '$') {
            q += '$';
        }
        q += c;
    }
    return q;
}

// The name without its directory and with its suffix replaced.
static std::string with_suffix(const std::string& name, const char* suffix, bool keep_dir) {
    size_t slash = name.rfind('/');
    size_t base_at = slash == std::string::npos ? 0 : slash + 1;
    size_t dot = name.rfind('.');
    std::string stem = dot != std::string::npos && dot > base_at ? name.substr(0, dot) : name;
    if (!keep_dir) stem = stem.substr(base_at);
    return stem + suffix;
}

std::string default_dep_file() {
    if (!opt_output.empty() && opt_output != "-") return with_suffix(opt_output, ".d", true);
    if (opt_input != "-") return with_suffix(opt_input, ".d", false);
    return "";
}

static bool under_system_dir(const std::string& name) {
    for (const std::string& d : opt_system_dirs) {
        std::string prefix = d + "/";
        if (d == "/") prefix = "/";
        if (name.compare(0, prefix.size(), prefix) == 0) return true;
    }
    return false;
}

bool deps_text(std::string* out) {
    std::vector<std::string> names;
    if (opt_input != "-") names.push_back(opt_input);
    for (size_t i = 1; i < run_opened.size(); i++) {
        const std::string& n = run_opened[i];
        if (opt_deps_user && under_system_dir(n)) continue;
        bool seen = false;
        for (size_t j = 0; j < names.size() && !seen; j++) seen = names[j] == n;
        if (!seen) names.push_back(n);
    }
    for (const std::string& n : names) {
        if (n.find('\n') != std::string::npos) {
            std::string shown = n;
            for (char& c : shown)
                if (c == '\n') c = '?';
            put_err("vornpp: " + shown + ": a file name with a newline cannot be written in a dependency list\n");
            return false;
        }
    }

    std::vector<std::string> targets = opt_targets;
    if (targets.empty()) {
        if (opt_deps == DEP_BESIDE && !opt_output.empty() && opt_output != "-")
            targets.push_back(make_quote(opt_output));
        else
            targets.push_back(make_quote(with_suffix(opt_input, ".o", false)));
    }

    std::string& t = *out;
    size_t col = 0;
    // Appends one word, going to the next line when it would not fit.
    auto word = [&](const std::string& w, bool first) {
        if (!first) {
            if (col + 1 + w.size() > DEP_COLUMNS) {
                t += " \\\n ";
                col = 1;
            } else {
                t += ' ';
                col++;
            }
        }
        t += w;
        col += w.size();
    };
    for (size_t i = 0; i < targets.size(); i++) word(targets[i], i == 0);
    t += ':';
    col++;
    for (const std::string& n : names) word(make_quote(n), false);
    t += '\n';
    if (opt_deps_phony)
        for (size_t i = opt_input != "-" ? 1 : 0; i < names.size(); i++) t += "\n" + make_quote(names[i]) + ":\n";
    return true;
}
