// vorn's console text turned into diagnostics a build tool reads.
//
// vorn prints everything on one console: its two banners, the diagnostics,
// plain messages ("Can not open NAME", the usage), the opening lines of a
// fatal stop, and, with trace switches, the trace lines and the report.
// Each line goes on to standard error as it stands, except the banners, which
// are dropped, and the diagnostics, which are rewritten as
//
//     FILE:LINE: error: TEXT        FILE:LINE: warning: TEXT
//
// with "fatal error" for the line that follows "Oh dear." and "note" for the
// "Expansion set to empty string" line that follows some errors.
//
// A diagnostic is a line that begins with "line", a blank, the line number
// right-aligned in three places, and either ": " (the main input; FILE is
// then the input's name) or ", FILE: ".  FILE may itself hold ": ", the word
// line, or a newline, so it is not found by looking for the next ": ": it is
// one of the names vorn reports opening on the list of opened files (the
// longest that fits), or "<no file>", which vorn names when no file is open.
// A name ending in a newline may reach beyond the line, so a line is only
// judged once enough text has come (or the console has ended).  Every
// diagnostic that is not a warning counts as an error, whatever its text, so
// a message vorn gains later needs no change here.

#include <cstring>

#include "vornpp/vornpp.h"

std::string main_display;
int cons_errors;
int cons_warnings;

static std::string cons_text;       // console text not yet judged
static std::string cons_out;        // text for standard error
static bool cons_ended;
bool cons_muted;                    // the text is dropped (no one reads the output)
static bool seen_corvex, seen_vorn;  // the banners were dropped
static bool fatal_next;             // an "Oh dear." line came before
static bool mid_line;               // a long line is being passed on in pieces
static std::string last_file, last_line;  // of the last diagnostic

static const char OH_DEAR_FATAL[] = "Oh dear.  I can't go on like this...";
static const char OH_DEAR_PANIC[] = "Oh dear.  There is something wrong with me...";
static const char EXPANSION_EMPTY[] = "Expansion set to empty string";

// name with every backslash as '/', as vorn hands names to the system.
static std::string host_form(const char* p, size_t n) {
    std::string s(p, n);
    for (char& c : s)
        if (c == '\\') c = '/';
    return s;
}

// How a diagnostic's file name is shown: the input's own name for the main
// input (vorn may have been given another), and the input's name too for
// "<no file>" once a file was opened (a message after the input was closed).
static std::string display_name(const std::string& printed) {
    if (printed == "<no file>") return run_opened.empty() ? "<command-line>" : main_display;
    if (!run_opened.empty() && host_form(printed.data(), printed.size()) == run_opened[0]) return main_display;
    return printed;
}

static void emit_diagnostic(const std::string& file, const std::string& line, const char* text, size_t n) {
    const char* kind = "error";
    if (n >= 10 && std::memcmp(text, "(Warning) ", 10) == 0 && !fatal_next) {
        kind = "warning";
        text += 10;
        n -= 10;
        cons_warnings++;
    } else {
        cons_errors++;
        if (fatal_next) kind = "fatal error";
    }
    fatal_next = false;
    last_file = file;
    last_line = line;
    cons_out += file;
    cons_out += ':';
    cons_out += line;
    cons_out += ": ";
    cons_out += kind;
    cons_out += ": ";
    cons_out.append(text, n);
    cons_out += '\n';
}

constexpr size_t NOT_DIAGNOSTIC = static_cast<size_t>(-1);

// The diagnostic at the start of t[0..size), whose first line ends at end:
// the number of bytes it takes, 0 when more text must come first, or
// NOT_DIAGNOSTIC.
static size_t diagnostic(const char* s, size_t size, size_t end) {
    if (end < 6 || std::memcmp(s, "line ", 5) != 0) return NOT_DIAGNOSTIC;
    size_t k = 5;
    while (k < end && s[k] == ' ') k++;
    size_t num_at = k;
    if (k < end && s[k] == '-') k++;
    size_t digits_at = k;
    while (k < end && s[k] >= '0' && s[k] <= '9') k++;
    if (k == digits_at || k + 1 >= end) return NOT_DIAGNOSTIC;
    std::string number(s + num_at, k - num_at);
    size_t next = end < size ? end + 1 : end;
    if (s[k] == ':' && s[k + 1] == ' ') {
        emit_diagnostic(main_display, number, s + k + 2, end - (k + 2));
        return next;
    }
    if (s[k] != ',' || s[k + 1] != ' ') return NOT_DIAGNOSTIC;

    // The longest known name that stands here followed by ": ".
    size_t at = k + 2;
    size_t best = 0;
    bool found = false, wait = false;
    auto try_name = [&](const std::string& name) {
        if (found && name.size() <= best) return;
        if (at + name.size() + 2 > size) {
            // Too little text yet to tell; it may come.
            size_t have = size - at;
            if (have > name.size()) have = name.size();
            if (!cons_ended && host_form(s + at, have) == name.substr(0, have)) wait = true;
            return;
        }
        if (s[at + name.size()] != ':' || s[at + name.size() + 1] != ' ') return;
        if (host_form(s + at, name.size()) != name) return;
        best = name.size();
        found = true;
    };
    for (const std::string& name : run_opened) try_name(name);
    try_name("<no file>");
    if (wait) return 0;
    if (!found) {
        // A name not on the list (vorn kept none): up to the first ": ".
        size_t j = at;
        while (j + 1 < end && !(s[j] == ':' && s[j + 1] == ' ')) j++;
        if (j + 1 >= end) return NOT_DIAGNOSTIC;
        best = j - at;
    }
    size_t text_at = at + best + 2;
    const char* nl = static_cast<const char*>(std::memchr(s + text_at, '\n', size - text_at));
    if (nl == nullptr && !cons_ended) return 0;
    size_t text_end = nl != nullptr ? static_cast<size_t>(nl - s) : size;
    emit_diagnostic(display_name(std::string(s + at, best)), number, s + text_at, text_end - text_at);
    return text_end < size ? text_end + 1 : text_end;
}

// Judges the text at the start of s[0..size): the number of bytes taken, or
// 0 when more text must come first.
static size_t judge(const char* s, size_t size) {
    const char* nl = static_cast<const char*>(std::memchr(s, '\n', size));
    if (mid_line) {
        size_t end = nl == nullptr ? size : static_cast<size_t>(nl - s) + 1;
        cons_out.append(s, end);
        mid_line = nl == nullptr;
        return end;
    }
    if (nl == nullptr && !cons_ended) {
        if (size < (1u << 16)) return 0;
        // A very long line (a trace of a long text): passed on in pieces.
        cons_out.append(s, size);
        mid_line = true;
        return size;
    }
    size_t end = nl == nullptr ? size : static_cast<size_t>(nl - s);  // the line without its newline
    size_t next = nl == nullptr ? size : end + 1;

    size_t taken = diagnostic(s, size, end);
    if (taken != NOT_DIAGNOSTIC) return taken;

    std::string line(s, end);
    if (!seen_corvex && line.compare(0, 32, "Corvex support routines version ") == 0) {
        seen_corvex = true;
        return next;
    }
    if (!seen_vorn && line.compare(0, 6, "VORN V") == 0) {
        seen_vorn = true;
        return next;
    }
    if (line == OH_DEAR_FATAL || line == OH_DEAR_PANIC) fatal_next = true;
    if (line == EXPANSION_EMPTY && !last_file.empty()) {
        cons_out += last_file + ":" + last_line + ": note: " + line + "\n";
        return next;
    }
    cons_out.append(s, next);
    return next;
}

static void judge_all() {
    size_t at = 0;
    while (at < cons_text.size()) {
        size_t taken = judge(cons_text.data() + at, cons_text.size() - at);
        if (taken == 0) break;
        at += taken;
    }
    cons_text.erase(0, at);
    if (cons_muted) cons_out.clear();
    if (!cons_out.empty()) {
        put_err(cons_out);
        cons_out.clear();
    }
}

void console_feed(const char* p, size_t n) {
    cons_text.append(p, n);
    judge_all();
}

void console_finish() {
    cons_ended = true;
    judge_all();
}
