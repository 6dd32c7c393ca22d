// The system layer: the stack of input files with the character reader, the
// output buffer with the file calls, the operator abort, the shutdown path and
// the date and time texts, and below them the host layer that stands in for
// the operating system's services.
//
// Everything the program reads comes through sysnext, which advances the
// current character ch.  Its sources, in order: a push-back, the rescan text
// of a finished macro expansion followed by one saved character, and the
// buffer of the file on top of the input stack.  Carriage returns and
// backslash-newline pairs never get past it.  Everything the program writes
// goes through sysput into one 2048-byte buffer.  Both common paths are inline
// here: a few loads, a store and a compare per character.
#pragma once

#include <cstddef>
#include <cstdint>

#include "trace/trace.h"

constexpr int8_t END_FILE = 0x1A;  // ch at the end of every input file
constexpr int SYS_BUFSIZE = 2048;  // every file record's buffer
constexpr int MAX_INLEVEL = 20;    // included files nested on the main file
constexpr int PUSHBACK_DEPTH = 2;  // push-back slots (see syspushback)

// States of a file record.
constexpr int16_t F_CLOSED = 1;
constexpr int16_t F_INPUT = 2;
constexpr int16_t F_OUTPUT = 3;
constexpr int16_t F_EOF = 5;

// One open file, input or output, with its buffer.
struct sysfile {
    sysfile* f_next;     // the file that included this one
    char* f_name;        // the file's name as the program knows it
    int32_t f_line;      // its t_line, saved while an included file is read
    uint8_t* f_buf;      // its buffer
    uint16_t f_bufsize;  // size of f_buf
    int32_t f_handle;    // the host's file handle
    uint8_t* f_ptr;      // saved read position while an included file is read
    int16_t f_count;     // saved count of unread bytes
    int16_t f_type;      // F_CLOSED, F_INPUT, F_OUTPUT, F_EOF
    int16_t lastc;       // its ch, saved when a file is included from it
    int16_t f_pushback[PUSHBACK_DEPTH];  // read ahead of lastc, delivered after it
    int16_t f_pushback_n;
};

// ---- current input (sys/input.cpp) ----
extern int8_t ch;             // the current character
extern int32_t t_line;        // line number in the current input file
extern int16_t t_inlevel;     // -1 no file, 0 main file, n nested include
extern const char* t_file;    // name of the current input file
extern sysfile* in_list;      // top of the input stack
extern uint8_t* in_ptr;       // live read position in the top buffer
extern int16_t in_count;      // bytes still unread there
extern int16_t pushback_ch[PUSHBACK_DEPTH];  // pushed-back bytes, last on top
extern int16_t pushback_n;    // how many slots are in use
extern int16_t fpb_ch;        // delivered when the rescan text ends, or -1
extern int16_t fpb_more[PUSHBACK_DEPTH];  // read ahead of fpb_ch, delivered after it
extern int16_t fpb_more_n;
extern const uint8_t* p_rescan;  // read position in the rescan text
extern int16_t in_rescan;     // 1 while the rescan text is being read

sysfile* sys_new(uint16_t buf_size);
int16_t sysopen(const char* name);
void sysiclose();
void sys_release();
void sysn1();
void sysnext_slow();     // every case but the common one
void sysnext_trace_v();  // the rest of the "sysnext_v" line: "ch: %s\n"
void syspushback(int8_t c);
void sysfpb(int8_t c);
// Moves the pending push-back into slots (returns how many) or back from them.
// Whoever saves ch to deliver it later saves the push-back with it, since the
// pushed-back characters were read after ch and must follow it.
int16_t sys_save_pushback(int16_t* slots);
void sys_restore_pushback(const int16_t* slots, int16_t n);

// Advances ch by one character.  The common path is a byte from the buffer
// that is neither a carriage return nor a backslash, with no push-back and
// no rescan text pending.
inline void sysnext() {
    if (__builtin_expect((pushback_n | in_rescan) == 0 && in_count > 0, 1)) {
        uint8_t c = *in_ptr;
        if (__builtin_expect(c != '\r' && c != '\\', 1)) {
            in_count--;
            in_ptr++;
            ch = static_cast<int8_t>(c);
            if (__builtin_expect(TRACEP("sysnext_v"), 0)) sysnext_trace_v();
            return;
        }
    }
    sysnext_slow();
}

// ---- output (sys/output.cpp) ----
extern sysfile* out_file;
extern uint8_t* out_ptr;
extern int16_t out_count;

void sysput_block();  // writes the full buffer
inline void sysput(int8_t c) {
    *out_ptr++ = static_cast<uint8_t>(c);
    if (__builtin_expect(++out_count >= SYS_BUFSIZE, 0)) sysput_block();
}
void syssput(const char* s);
void sysnlput();
int16_t syscreat(const char* name);
void sysoclose();

int32_t raw_open(const char* name);
int32_t raw_creat(const char* name);
int32_t raw_read(int32_t handle, uint8_t* buf, uint16_t n);
int32_t raw_write(int32_t handle, const uint8_t* buf, uint16_t n);
int32_t raw_close(int32_t handle);

// ---- abort, shutdown, date and time (sys/abort.cpp) ----
int16_t syskey();
void sysabort();
[[noreturn]] void sysquit();
void sysend();
const char* sysdate();
const char* systime();

// ---- host layer (sys/host.cpp): the operating system's services ----
// File names keep their backslashes in the program; the host layer turns
// each into '/' when it hands a name to the operating system.
void host_init();                                  // console and keyboard set-up
int32_t host_open(const char* name);               // read-only; -1 if not a readable file
int32_t host_creat(const char* name);              // owner write bit given, then create/truncate
int32_t host_read(int32_t fd, uint8_t* buf, uint16_t n);         // 0 at end, -1 on error
int32_t host_write(int32_t fd, const uint8_t* buf, uint16_t n);  // text mode: LF stored as CR LF
int32_t host_close(int32_t fd);
int16_t host_same_file(const char* a, const char* b);  // 1 when both name one existing file
int16_t host_key();                                // 0, or the waiting byte, removed
void host_clock(char out[26]);                     // "Www Mmm DD hh:mm:ss YYYY\n"
void* host_alloc(uint32_t size);                   // zero-filled, or nullptr
void host_free(void* p);
const char* host_getenv(const char* name);
[[noreturn]] void host_exit(int status);           // flushes the console, ends the process
