// The main text loop: it turns the input into the output one character at a
// time.
//
// copy_file looks at the current character and decides what comes next in
// the text.  An ordinary character -- by far the most common case -- is
// written and the next one read, one sysput and one sysnext; everything else
// is handed on: identifiers to macro expansion, which either puts the
// expansion in front of the input or leaves the name to be written as it
// stands; the start of every line to begin_line, which carries out the
// directive lines; comments to the lexical routines, which drop them or,
// with -c, copy them; character literals are copied whole so that nothing
// inside them is taken for a comment or a name.
//
// String literals that stand next to each other on one line, with nothing
// but blanks and tabs between them, are joined into one: their bodies are
// gathered in t_buf behind one opening quote and closed with one quote.  A
// name met between them is expanded at once, so a macro whose expansion is a
// literal (or nothing) takes part in the join.  The room given to each body
// keeps one byte back, so the closing quote and the NUL always fit.  The
// trace name "nocat" turns the joining off.
//
// The loop ends when the main input file has been read to its end; the end
// of an included file takes the reader back to the file that included it.

#include <cstdio>
#include <cstring>

#include "directives/directives.h"
#include "driver/driver.h"
#include "macros/macros.h"
#include "scan/scan.h"
#include "support/support.h"
#include "sys/sys.h"
#include "text/text.h"

char join_buf[T_BUFSIZE];

// The kind of every byte, for the dispatch of copy_file.
static constexpr byte_kinds<copy_kind> copy_kinds = make_byte_kinds(copy_kind_of);

// Reads a character or string literal whole and writes it as it stands.
static void copy_literal() {
    t_string(t_buf, T_BUFSIZE, 1);
    // Written by its length, so a NUL byte inside loses nothing behind it.
    syssput_n(t_buf, t_length);
}

// Joins the string literal at ch with every literal that follows it on the
// line, blanks and tabs between them dropped, and writes the result.
static void join_strings() {
    int len = 1;  // characters gathered in t_buf: the quote, then the bodies
    t_buf[0] = '"';
    t_buf[1] = '\0';
    for (;;) {
        if (ch == ' ' || ch == '\t') {
            // Blanks between the literals and after the last one vanish.
            sysnext();
        } else if (ch == '"') {
            // A body goes behind the others; one byte stays back for the
            // closing quote.
            t_string(t_buf + len, static_cast<int16_t>(T_BUFSIZE - len - 1), 0);
            len += t_length;
        } else if (is_idstart(ch)) {
            // A macro's expansion takes part in the join; any other name
            // ends it.
            int16_t began = in_rescan;
            t_name(join_buf, sizeof join_buf);
            if (outer_expand(join_buf, began)) continue;
            t_buf[len] = '"';
            t_buf[len + 1] = '\0';
            syssput_n(t_buf, len + 1);
            syssput(join_buf);
            return;
        } else {
            break;
        }
    }
    t_buf[len] = '"';
    t_buf[len + 1] = '\0';
    syssput_n(t_buf, len + 1);
}

// Reads on after an ordinary character, as the main loop would one by one:
// each ordinary character that follows is read (a pass of the reader's trace
// point), passes the loop's trace point and is written, and the character
// after them is read.  While both names are quiet the run is taken at once,
// counted once for each, and written in one copy.  The run stops short of the
// output buffer's end, so the block is written by the next sysput exactly
// where it would have been.
static void copy_run(tq_entry* loop) {
    if (!tq_quiet(loop)) {
        sysnext();
        return;
    }
    int32_t k = sysput_run(SYS_RUN_COPY);
    if (k > 0) tq_bulk(loop, static_cast<uint32_t>(k));
}

// Copies the input to the output until the main input file ends.
void copy_file() {
    TQ_NAME("copy_file");
    TICKB(tq_self);
    t_buf[0] = '\0';
    tq_entry* loop_entry = nullptr;  // the entry of "copy_file_loop", once passed
    for (;;) {
        if (TRACEP("copy_file_loop")) std::printf("ch: %s\n", pr_ch(ch));
        if (loop_entry == nullptr) loop_entry = TQ_ENTRY("TRACEP", "copy_file_loop");
        switch (copy_kinds[ch]) {
        // Everything without a meaning of its own, blanks included, is
        // copied as it stands.
        case copy_kind::ordinary:
            sysput(ch);
            copy_run(loop_entry);
            break;
        // An identifier: expanded when it is a macro, else written, by the
        // length t_id found (outer_expand leaves the name as it was).
        case copy_kind::ident: {
            int16_t began = in_rescan;
            t_name(t_buf, T_BUFSIZE);
            int16_t n = t_length;
            if (!outer_expand(t_buf, began)) syssput_n(t_buf, n);
            break;
        }
        // The end of a line: the next one may begin with a directive.
        case copy_kind::newline:
            sysabort();
            sysnlput();
            sysnext();
            bump_line();
            begin_line(1);
            break;
        // The end of a file: the main file ends the loop, an included one
        // gives the reader back to the file that included it.
        case copy_kind::end_file:
            // A 0x1A byte inside an expansion (a -d value can hold one) is
            // text, not the end of the file being read.
            if (in_rescan) {
                sysput(ch);
                sysnext();
                break;
            }
            sysiclose();
            if (t_inlevel == -1) RETURN_VOID(tq_self);
            begin_line(1);
            break;
        // A '#' inside a line is no directive.
        case copy_kind::hash:
            error("Unexpected # ignored.");
            sysnext();
            break;
        // A comment, or a slash that is an ordinary character.
        case copy_kind::slash:
            switch (slash_opens(true)) {
            case slash_open::block:
                pass_block_comment(keep_flag != 0);
                break;
            // A line ending in a "//" comment is joined to the next.
            case slash_open::line:
                skip_past();
                begin_line(1);
                break;
            case slash_open::none:
                sysput('/');
                break;
            }
            break;
        // A character literal is copied whole and never joined.
        case copy_kind::char_lit:
            copy_literal();
            break;
        // A string literal, joined with its neighbours unless "nocat" is on.
        case copy_kind::string_lit:
            if (TRACE("nocat"))
                copy_literal();
            else
                join_strings();
            break;
        }
    }
}
