// The input stack and the character reader.
//
// Every character the program reads arrives in ch through sysnext.  Behind it
// stand, in order of precedence: the push-back slots, the rescan text of a
// finished macro expansion followed by the one saved character fpb_ch, and
// the buffer of the file on top of the input stack.  sysn1 takes one raw
// character from the first of these that has something; sysnext sits on top
// of it and filters: a carriage return is dropped wherever it stands, and a
// backslash followed (after any carriage returns) by a newline is dropped
// together with the newline, adding 1 to t_line so that line numbers stay
// those of the file.  A backslash followed by anything else is delivered, and
// the character after it goes into the push-back to come next.
//
// A rescan text may be begun in front of the rest of the one being read
// (sys_push_text): that rest waits as a segment, and when the new text ends
// the reader goes on in the newest segment, as if the two stood together in
// one text, before the saved character comes.  An argument's mark sets the
// segments of the text outside it apart (sys_seg_base), and dropping a text
// drops the segments above that base.
//
// The push-back has two slots, last in first out.  A scanner that has read
// one character too far pushes the look-ahead back and restores the earlier
// character in ch; when that look-ahead is itself a backslash whose follower
// already sits in the push-back (a slash followed by a backslash and some
// other character), the second slot keeps both, so nothing is lost.
//
// Each file on the stack has a record (sysfile) with its own buffer of
// SYS_IN_BUFSIZE bytes.  The live read position of the top file is kept in in_ptr and
// in_count, not in the record, so that the common path of sysnext touches
// only those two and ch; the record's f_ptr and f_count are written when
// another file is pushed on top and read back when that one is popped.  The
// inline fast path in sys.h handles a plain byte from the buffer; every other
// case comes here to sysnext_slow.
//
// Reading with the stack empty gives END_FILE, as does every read of a file
// whose end has been seen.  A read error ends the file too, with the
// message "Can not read NAME", and makes the run end with status 1
// (in_lost).
//
// sysopen refuses a file that is the output file (same device and inode): a
// run would read what it writes.  Why an open failed (no such file, no free
// handle, the output, not readable, not a regular file) is left in
// sys_open_fault for the include search.  A file it takes is named to the
// host layer's list of opened files (kept only when the environment asks).
//
// Each record owns the copy of its file's name that sysopen made, and t_file
// points at the top record's copy.  A copy is released as soon as nothing
// refers to it: when a popped file's includer becomes the top again, and
// when #line gives the file a new name (sys_set_name), so that memory stays
// flat however many files a run includes or names it gives.  When the main
// file is popped its name stays as t_file, for the diagnostics that may come
// after the end of the input, and lives until another file is opened.  The
// releases pass no trace point and leave m_tot alone, so no trace line or
// count of a run shows them.

#include <cinttypes>
#include <cstdio>

#include "support/support.h"
#include "sys/sys.h"
#include "text/text.h"

int8_t ch;
int32_t t_line;
int16_t t_inlevel = -1;
const char* t_file = "<no file>";
sysfile* in_list;
static char* name_kept;  // the popped main file's name, still t_file
uint8_t* in_ptr;
sys_in_count in_count;
int16_t pushback_ch[PUSHBACK_DEPTH] = {-1, -1};
int16_t pushback_n;
int16_t fpb_ch = -1;
int16_t fpb_more[PUSHBACK_DEPTH];
int16_t fpb_more_n;
const uint8_t* p_rescan;
int16_t in_rescan;
const uint8_t* sys_seg[SYS_SEGMENTS];
int32_t sys_seg_len[SYS_SEGMENTS];
int16_t sys_seg_n;
int16_t sys_seg_base;
int32_t sys_seg_rest;
int16_t sys_open_fault;
int16_t in_lost;
int16_t in_level_max = MAX_INLEVEL;

// Makes a zero-filled file record with a zero-filled buffer of its own.
sysfile* sys_new(sys_bufsize buf_size) {
    if (TRACEP("sys_new")) printf("(buf_size: %d)\n", static_cast<int>(buf_size));
    sysfile* f = static_cast<sysfile*>(m_alloc(sizeof(sysfile)));
    f->f_buf = static_cast<uint8_t*>(m_alloc(buf_size));
    f->f_bufsize = buf_size;
    f->f_ptr = f->f_buf;
    f->f_count = 0;
    f->f_next = nullptr;
    f->f_name = nullptr;
    f->f_type = F_CLOSED;
    if (TRACEPN("sys_new")) printf("returns %lx\n", hex_ptr(f));
    return f;
}

// Pushes the named file on the input stack and loads its first character;
// 0, with nothing changed, when the file cannot be opened.
int16_t sysopen(const char* name) {
    if (TRACEP("sysopen")) printf("(%s); old t_inlevel = %d\n", name, t_inlevel);

    // An include cuts the expansion it was found in short.
    if (in_rescan == 1) {
        in_rescan = 0;
        error("Macro expansion truncated following #include.");
    }

    // Save the including file's state in its record.
    if (t_inlevel != -1) {
        if (in_list == nullptr) panic("sysopen: Can't happen.");
        in_list->f_line = t_line;
        in_list->f_count = in_count;
        in_list->f_ptr = in_ptr;
        in_list->lastc = ch;
    }

    // The message names the #include line, which the caller has finished.
    if (t_inlevel >= in_level_max) {
        t_line = static_cast<int32_t>(static_cast<uint32_t>(t_line) - 1u);
        fatal("include files nested too deeply");
    }
    t_inlevel++;

    if (TRACEP("sysopen")) printf("set up new file: call sys_new\n");
    sysfile* f = sys_new(SYS_IN_BUFSIZE);
    f->f_next = in_list;
    f->f_type = F_INPUT;
    in_list = f;

    // A file that is the output would be read while it grows.
    int32_t handle = raw_open(name);
    static constexpr int16_t faults[] = {SYS_OPEN_ABSENT, SYS_OPEN_NO_HANDLE, SYS_OPEN_DENIED,
                                         SYS_OPEN_NOT_REGULAR};
    sys_open_fault = faults[host_open_why()];
    if (handle != -1 && out_file != nullptr && out_file->f_type == F_OUTPUT &&
        host_same_handle(handle, out_file->f_handle)) {
        raw_close(handle);
        handle = -1;
        sys_open_fault = SYS_OPEN_IS_OUTPUT;
    }
    if (handle == -1) {
        if (TRACEP("sysopen")) printf("file open %s fails\n", name);
        sys_release();
        t_inlevel--;
        if (t_inlevel == -1 && sys_open_fault == SYS_OPEN_IS_OUTPUT)
            fatal("Can not copy input file to output file.");
        return 0;
    }

    host_note_open(name);

    // What the including file had read ahead of its ch waits with it.
    if (f->f_next != nullptr) f->f_next->f_pushback_n = sys_save_pushback(f->f_next->f_pushback);

    f->f_handle = handle;
    f->f_name = str_alloc(name);
    t_file = f->f_name;
    m_release(name_kept);
    name_kept = nullptr;
    t_line = 1;
    in_count = 0;
    in_ptr = f->f_buf;

    sysnext();
    if (TRACEP("sysopen")) printf("exit: t_inlevel=%d, in_list=%lx\n", t_inlevel, hex_ptr(in_list));
    return 1;
}

// Closes and pops the top file; the file below resumes with the character
// that was current when it opened the include.
void sysiclose() {
    TICK("sysiclose");
    if (t_inlevel < 0) panic("sysiclose: Bad t_inlevel.");

    char* name = nullptr;
    if (in_list != nullptr) {
        raw_close(in_list->f_handle);
        name = in_list->f_name;
    }
    sys_release();
    if (t_inlevel > 0 && in_list == nullptr) panic("sysiclose: NULL in_list.");

    if (in_list != nullptr) {
        in_count = in_list->f_count;
        in_ptr = in_list->f_ptr;
        t_file = in_list->f_name;
        t_line = in_list->f_line;
    }
    // The popped file's name goes, unless it is still the current name.
    if (name != nullptr && name == t_file) {
        m_release(name_kept);
        name_kept = name;
    } else {
        m_release(name);
    }
    t_inlevel--;

    if (t_inlevel == -1) {
        ch = END_FILE;
        if (TRACEPN("sysiclose")) printf("restarts. ch=END_FILE\n");
    } else {
        ch = static_cast<int8_t>(in_list->lastc);
        sys_restore_pushback(in_list->f_pushback, in_list->f_pushback_n);
        in_list->f_pushback_n = 0;
        if (TRACEPN("sysiclose")) printf("retarts. ch=lastc: %s\n", pr_ch(ch));
    }
    if (TRACEP("sysiclose")) printf("exit: t_inlevel=%d\n", t_inlevel);
}

// Gives the current file the name copy (from str_alloc): it becomes t_file
// and the top record's name, and the copy it replaces is released.
void sys_set_name(char* copy) {
    t_file = copy;
    if (in_list != nullptr) {
        m_release(in_list->f_name);
        in_list->f_name = copy;
    } else {  // no file open: the copy is kept as the popped main file's name is
        m_release(name_kept);
        name_kept = copy;
    }
}

// Pops and frees the top record without closing its handle.
void sys_release() {
    TICK("sys_release");
    if (in_list == nullptr) panic("sys_release: Can't happen.");

    sysfile* f = in_list;
    in_list = f->f_next;
    f->f_type = F_CLOSED;
    if (f->f_buf != nullptr) m_free(f->f_buf);
    m_free(f);

    if (in_list == nullptr) {
        in_count = 0;
    } else {
        in_count = in_list->f_count;
        in_ptr = in_list->f_ptr;
    }
}

// The rest of the "sysnext_v" trace line, shared by the inline fast path.
void sysnext_trace_v() { printf("ch: %s\n", pr_ch(ch)); }

// Loads ch with the next raw character from the first source that has one.
void sysn1() {
    // The push-back slots, top first.
    if (pushback_n > 0) {
        pushback_n--;
        ch = static_cast<int8_t>(pushback_ch[pushback_n]);
        pushback_ch[pushback_n] = -1;
        if (TRACEP("sysnext")) printf("pushback: %s\n", pr_ch(ch));
        return;
    }

    // The rescan text and the segments that wait behind it, then the
    // character saved to follow them.
    if (in_rescan) {
        for (;;) {
            ch = static_cast<int8_t>(*p_rescan++);
            if (ch != 0) {
                if (TRACEP("sysnext")) printf("rescan ch: %s\n", pr_ch(ch));
                return;
            }
            if (sys_seg_n <= sys_seg_base) break;
            sys_seg_n--;
            sys_seg_rest -= sys_seg_len[sys_seg_n];
            p_rescan = sys_seg[sys_seg_n];
        }
        in_rescan = 0;
        if (fpb_ch != -1) {
            ch = static_cast<int8_t>(fpb_ch);
            fpb_ch = -1;
            sys_restore_pushback(fpb_more, fpb_more_n);
            fpb_more_n = 0;
            if (TRACEP("sysnext")) printf("fpb ch: %s\n", pr_ch(ch));
            return;
        }
    }

    // A byte left in the buffer.
    if (in_count > 0) {
        in_count--;
        ch = static_cast<int8_t>(*in_ptr++);
        if (TRACEP("sysnext_v")) sysnext_trace_v();
        return;
    }

    // Nothing open: the input has ended.
    if (in_list == nullptr) {
        ch = END_FILE;
        return;
    }

    // Refill by the state of the top record.
    switch (in_list->f_type) {
    case F_INPUT: {  // read the next block; its end or an error ends the file
        // A signal waiting for a poll is taken here too, so that a line
        // without an end cannot keep it waiting.
        if (__builtin_expect(host_stop_pending(), 0)) sysabort();
        tq_timer_poll();
        int32_t n = raw_read(in_list->f_handle, in_list->f_buf, in_list->f_bufsize);
        if (n > 0) {
            in_ptr = in_list->f_buf;
            in_count = sys_in_narrow(n - 1);
            ch = static_cast<int8_t>(*in_ptr++);
        } else {
            in_list->f_type = F_EOF;
            ch = END_FILE;
            // A read error is said (the file ends here all the same) and
            // fails the run; the state is whole before the message, whose
            // poll may end the run.
            if (n < 0) {
                in_lost = 1;
                err2("Can not read ", in_list->f_name);
            }
        }
        return;
    }
    case F_EOF:  // every read after the end gives END_FILE again
        ch = END_FILE;
        return;
    default:  // a record that is neither open nor ended
        if (TRACEP("sysn1"))
            printf("in_list = %lx, in_list -> f_type = %d\n", hex_ptr(in_list), in_list->f_type);
        panic("sysn1: Bad f_type field.");
    }
}

// sysnext for every case the inline fast path leaves: drops carriage returns
// and joins lines that end in a backslash.
void sysnext_slow() {
    for (;;) {
        sysn1();
        if (ch == '\r') continue;
        if (ch == '\\') {
            do {
                sysn1();
            } while (ch == '\r');
            if (ch == '\n') {
                t_line = static_cast<int32_t>(static_cast<uint32_t>(t_line) + 1u);
                continue;
            }
            syspushback(ch);
            ch = '\\';
        }
        return;
    }
}

// Pushes c to be delivered next; with both slots full, c replaces the top.
void syspushback(int8_t c) {
    if (pushback_n < PUSHBACK_DEPTH) pushback_n++;
    pushback_ch[pushback_n - 1] = static_cast<uint8_t>(c);
}


// Leaves the reader with no rescan text.
void sys_clear_text() {
    p_rescan = nullptr;
    in_rescan = 0;
    sys_seg_n = 0;
    sys_seg_base = 0;
    sys_seg_rest = 0;
}

// Copies the rest of the text and of its segments, the newest first.
void sys_copy_rest(char* dst) {
    size_t n = std::strlen(reinterpret_cast<const char*>(p_rescan));
    std::memcpy(dst, p_rescan, n);
    for (int16_t i = sys_seg_n; i > sys_seg_base; i--) {
        const size_t m = static_cast<size_t>(sys_seg_len[i - 1]);
        std::memcpy(dst + n, sys_seg[i - 1], m);
        n += m;
    }
    dst[n] = '\0';
}


// What is still unread of the rescan text.
const char* sys_text_rest() { return reinterpret_cast<const char*>(p_rescan); }

// 1 when the character saved to follow the rescan text has been delivered
// (the text was read to its end), or none was saved.
int16_t sys_fpb_delivered() { return fpb_ch == -1; }

// Notes where the reader stands before an argument is rescanned; the
// push-back read ahead waits in the mark, since the argument comes first.
void sys_mark_reader(sys_reader_mark* m) {
    m->in_rescan = in_rescan;
    m->p_rescan = p_rescan;
    m->ahead_n = sys_save_pushback(m->ahead);
    m->seg_n = sys_seg_n;
    m->seg_base = sys_seg_base;
    m->seg_rest = sys_seg_rest;
    sys_seg_base = sys_seg_n;
    sys_seg_rest = 0;
}

// Goes back to where the mark was taken, once the argument is read: what was
// read ahead inside the argument is dropped, the rescan text and the
// push-back are as they were.
void sys_back_to_mark(const sys_reader_mark* m) {
    if (in_rescan) pushback_n = 0;
    in_rescan = m->in_rescan;
    p_rescan = m->p_rescan;
    sys_restore_pushback(m->ahead, m->ahead_n);
    sys_seg_n = m->seg_n;
    sys_seg_base = m->seg_base;
    sys_seg_rest = m->seg_rest;
}

// Puts text back in front of the input: the reader delivers it from its
// first byte, now in ch, and then the character that was current, with the
// push-back read ahead of it.  The text is read as a rescan text (it must
// stay unchanged until it is read) and is taken only outside one, with its
// bytes holding no NUL.
void sys_give_back(const char* text) {
    if (text[0] == '\0') return;
    if (in_rescan) panic("sys_give_back: Can't happen.");
    sysfpb(ch);
    sys_begin_text(text);
    sysnext();
}


// Puts n saved push-back slots back; they are delivered before anything else.
void sys_restore_pushback(const int16_t* slots, int16_t n) {
    for (int16_t i = 0; i < n && i < PUSHBACK_DEPTH; i++) pushback_ch[i] = slots[i];
    pushback_n = n < PUSHBACK_DEPTH ? n : PUSHBACK_DEPTH;
}

// The rest of sysn1's "sysnext" line for a byte of the rescan text, shared
// by the inline path of sysnext.
void sysnext_trace_rescan() { printf("rescan ch: %s\n", pr_ch(ch)); }

// The stop classes of the bulk reading paths (see sys.h).  Every class stops
// at the bytes the reader filters or ends on, and at NUL, the end of the
// rescan text; the rest come from the one definition of what each scanner
// does with a byte (text/text.h): the character classes and the kinds of the
// main text loop, the rescan loop, the comment loop and the literal loop.
static constexpr uint16_t SYS_RUN_ALL = 0xFFFF;
static constexpr uint16_t sys_stop_of(int c) {
    if (c == '\r' || c == '\\' || c == END_FILE || c == 0) return SYS_RUN_ALL;
    uint16_t m = 0;
    if (comment_kind_of(c) != comment_kind::body) m |= SYS_RUN_COMMENT;
    if (c == '\n') m |= SYS_RUN_LINE;
    if (literal_kind_of(c, '"') != literal_kind::body) m |= SYS_RUN_DQ;
    if (literal_kind_of(c, '\'') != literal_kind::body) m |= SYS_RUN_SQ;
    if (pp_rest_stops(c)) m |= SYS_RUN_PP;
    if (!is_idch(c)) m |= SYS_RUN_ID;
    if (copy_kind_of(c) != copy_kind::ordinary) m |= SYS_RUN_COPY;
    if (!is_blank(c)) m |= SYS_RUN_BLANK;
    if (rescan_kind_of(c) != rescan_kind::ordinary) m |= SYS_RUN_RESCAN;
    return m;
}
static constexpr sys_stop_table sys_make_stop() {
    sys_stop_table t{};
    for (int c = 0; c < 256; c++) t.v[c] = sys_stop_of(c);
    return t;
}
constexpr sys_stop_table sys_stop = sys_make_stop();

// 1 when the bytes that stop class mask in the table are exactly those of
// the list stops, which the block scan tests.
template <size_t N>
static constexpr bool sys_list_agrees(uint16_t mask, const uint8_t (&stops)[N]) {
    for (int c = 0; c < 256; c++) {
        bool listed = false;
        for (size_t i = 0; i < N; i++) listed = listed || stops[i] == c;
        if (((sys_stop.v[c] & mask) != 0) != listed) return false;
    }
    return true;
}
// 1 when the block test of identifier bytes, made one byte at a time, takes
// exactly the bytes that the table's identifier class does not stop at.
static constexpr bool sys_id_test_agrees() {
    for (int c = 0; c < 256; c++) {
        uint8_t folded = static_cast<uint8_t>(c | 0x20);
        bool id = SYS_ID_TEST.fold && folded >= 'a' && folded <= 'z';
        for (int i = 0; i < SYS_ID_TEST.n; i++)
            id = id || (c >= SYS_ID_TEST.lo[i] && c <= SYS_ID_TEST.hi[i]);
        if (id != ((sys_stop.v[c] & SYS_RUN_ID) == 0)) return false;
    }
    return true;
}
static_assert(sys_id_test_agrees(), "identifier block test");
static_assert(sys_list_agrees(SYS_RUN_LINE, SYS_STOPS_LINE), "line stops");
static_assert(sys_list_agrees(SYS_RUN_PP, SYS_STOPS_PP), "directive line stops");
static_assert(sys_list_agrees(SYS_RUN_COMMENT, SYS_STOPS_COMMENT), "comment stops");
static_assert(sys_list_agrees(SYS_RUN_DQ, SYS_STOPS_DQ), "string literal stops");
static_assert(sys_list_agrees(SYS_RUN_SQ, SYS_STOPS_SQ), "character literal stops");
