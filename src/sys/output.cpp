// The output buffer and the file calls.
//
// Every character of the preprocessed text goes through sysput (inline in
// sys.h) into the buffer of the output record, SYS_OUT_BUFSIZE bytes; when the
// buffer is full, sysput_block writes it to the file in one block and starts
// it afresh.
// The file is thus written in whole blocks while the run goes on, and the
// last, partial block by sysoclose, which first appends the END_FILE byte
// that closes every output file.  A block that does not go out whole gives
// "Disk full." and marks the output lost (out_lost): from then on nothing
// more is written, the END_FILE byte included, so the file holds a prefix of
// the whole output without its end mark, and never a text with a hole that
// looks whole.  The buffer still starts afresh at every block, so it can
// never be overrun; the run goes on with its console work and ends with
// status 1.
//
// sysostop closes the output from a signal handler, for a run that is
// stopped without reaching a poll: what the buffer holds and the END_FILE
// byte, written without waiting (nothing once output was lost).  It cannot
// take over a write under way (how much of it went out is not known), which
// out_writing marks.  A full buffer whose count has reached its size, with
// the block not yet on its way, is written whole: the count's type holds the
// size (see sys.h), so no count is cut on the way.
//
// Until the output file is created, and after it is closed, sysput writes
// into a sink of the same size whose blocks go nowhere, so a stray character
// can never land outside a buffer.
//
// The host layer writes a regular output file under a temporary name and
// sysoclose, once the last byte is written, has it renamed over the named
// file; a rename that fails loses the output, which is said as
// "Can not write NAME".
//
// Below lie the five file calls raw_open, raw_creat, raw_read, raw_write and
// raw_close: thin wrappers of the host layer's handle calls, each with its
// trace point.  The host layer stores every newline written as carriage
// return and newline.

#include <csignal>
#include <cstdio>
#include <cstring>

#include "support/support.h"
#include "sys/sys.h"

sysfile* out_file;
static uint8_t out_sink[SYS_OUT_BUFSIZE];  // takes output while no file is open
uint8_t* out_ptr = out_sink;
sys_out_count out_count;
int16_t out_lost;  // a block of the output could not be written
static volatile sig_atomic_t out_writing;  // a write of the buffer is under way
static const char* out_name;  // the output file's name, as given

// Writes the full buffer; a short write marks the output lost with a
// message, and once it is lost the blocks are dropped unwritten.  The buffer
// is started afresh before the message, whose keyboard poll may end the run
// through a close that puts one more byte.
void sysput_block() {
    if (out_file == nullptr || out_file->f_type != F_OUTPUT) {
        out_ptr = out_sink;
        out_count = 0;
        return;
    }
    if (out_lost) {
        out_ptr = out_file->f_buf;
        out_count = 0;
        return;
    }
    out_writing = 1;
    int32_t n = raw_write(out_file->f_handle, out_file->f_buf, SYS_OUT_BUFSIZE);
    out_ptr = out_file->f_buf;
    out_count = 0;
    out_writing = 0;
    if (n != SYS_OUT_BUFSIZE) {
        out_lost = 1;
        error("Disk full.");
    }
}

// Writes n bytes as sysput would character by character: copied in pieces
// up to the buffer's end, which is written at the same byte as sysput would.
[[gnu::noinline]] static void put_pieces(const char* s, size_t left) {
    // As many bytes as fit go in at a time; a full buffer is written at
    // once, just as sysput would write it.
    while (left > 0) {
        size_t room = static_cast<size_t>(SYS_OUT_BUFSIZE - out_count);
        size_t n = left < room ? left : room;
        std::memcpy(out_ptr, s, n);
        out_ptr += n;
        out_count = sys_out_narrow(out_count + static_cast<int64_t>(n));
        s += n;
        left -= n;
        if (out_count >= SYS_OUT_BUFSIZE) sysput_block();
    }
}

// put_pieces with the case of most names taken at once: a short text that
// leaves the buffer short of full goes in by sysput_stores.
static inline void put_text(const char* s, size_t left) {
    if (left <= 16 && left < static_cast<size_t>(SYS_OUT_BUFSIZE - out_count)) {
        sysput_stores(s, static_cast<uint32_t>(left));
        return;
    }
    put_pieces(s, left);
}

// Writes a text as sysput would character by character.
void syssput(const char* s) {
    if (TRACEP("syssput")) printf("(%s)\n", s);
    put_text(s, std::strlen(s));
}

// syssput for a text of n bytes that may hold NUL bytes (a literal from the
// source), or whose length is known: the same trace point, whose line shows
// the text up to a NUL.
void syssput_n(const char* s, int32_t n) {
    if (TRACEP("syssput")) printf("(%s)\n", s);
    if (n > 0) put_text(s, static_cast<size_t>(n));
}

// Writes a line end; every line end written is a chance for the operator to stop.
void sysnlput() {
    STAT("sysnlput");
    sysput('\n');
    sysabort();
}

// Creates the output file; 0 when it cannot be created.
int16_t syscreat(const char* name) {
    if (TRACEP("syscreat")) printf("(%s)\n", name);
    if (out_file == nullptr)
        out_file = sys_new(SYS_OUT_BUFSIZE);
    else if (out_file->f_type != F_CLOSED)
        panic("syscreat: Can't happen.");

    int32_t handle = raw_creat(name);
    if (handle == -1) return 0;
    out_name = name;
    out_file->f_handle = handle;
    out_file->f_type = F_OUTPUT;
    out_count = 0;
    out_ptr = out_file->f_buf;
    return 1;
}

// Puts END_FILE, writes the last block and closes the output file; harmless
// when it is not open.
void sysoclose() {
    TICK("sysoclose");
    if (out_file == nullptr || out_file->f_type == F_CLOSED) return;
    sysput(END_FILE);
    // The buffer may have gone out in full with the END_FILE byte; what is
    // left is written now, unless output was lost already.  The file is
    // closed before a lost last block is reported, since the message's poll
    // may end the run.
    bool lost = false, unnamed = false;
    if (out_file->f_type == F_OUTPUT) {
        out_writing = 1;
        sys_bufsize n = sys_size_narrow(out_count);
        lost = n > 0 && !out_lost && raw_write(out_file->f_handle, out_file->f_buf, n) != static_cast<int32_t>(n);
        unnamed = host_output_done() == 0;
        raw_close(out_file->f_handle);
        out_file->f_type = F_CLOSED;
        out_writing = 0;
    }
    out_count = 0;
    out_ptr = out_sink;
    if (lost) {
        out_lost = 1;
        error("Disk full.");
    }
    if (unnamed) {
        out_lost = 1;
        err2("Can not write ", out_name);
    }
}

// Writes what the buffer holds and END_FILE without waiting, from a signal
// handler; 1 when the output is closed as far as the run got (or was never
// open), 0 when that could not be done.
int16_t sysostop() {
    if (out_file == nullptr || out_file->f_type != F_OUTPUT) return 1;
    if (out_writing) return 0;
    if (out_lost) {  // nothing more is written once output was lost
        out_file->f_type = F_CLOSED;
        return 1;
    }
    int32_t n = out_count;
    if (n < 0 || n > SYS_OUT_BUFSIZE) return 0;
    static const uint8_t eof = static_cast<uint8_t>(END_FILE);
    if (host_write_now(out_file->f_handle, out_file->f_buf, sys_size_narrow(n)) != 0 ||
        host_write_now(out_file->f_handle, &eof, 1) != 0)
        return 0;
    out_file->f_type = F_CLOSED;
    return 1;
}

// Opens an existing file for reading, bytes as stored.
int32_t raw_open(const char* name) {
    if (TRACEP("raw_open")) printf("(%s)\n", name);
    return host_open(name);
}

// Creates the output file for writing (see host_output.cpp).
int32_t raw_creat(const char* name) {
    if (TRACEP("raw_creat")) printf("(%s)\n", name);
    return host_creat(name);
}

// Reads up to n bytes: 0 at the end of the file, -1 on an error.
int32_t raw_read(int32_t handle, uint8_t* buf, sys_bufsize n) {
    if (TRACEP("raw_read"))
        printf("(handle: %d, buffer: %lx, n: %d)\n", static_cast<int>(handle), hex_ptr(buf),
               static_cast<int>(n));
    int32_t r = host_read(handle, buf, n);
    if (TRACEP("raw_read")) printf("returns %d\n", static_cast<int>(r));
    return r;
}

// Writes n bytes: n when all went out, -1 on an error.
int32_t raw_write(int32_t handle, const uint8_t* buf, sys_bufsize n) {
    if (TRACEP("raw_write"))
        printf("(handle: %dx, buffer: %lx, n: %d)\n", static_cast<int>(handle), hex_ptr(buf),
               static_cast<int>(n));
    return host_write(handle, buf, n);
}

// Closes a handle; nobody looks at the result.
int32_t raw_close(int32_t handle) {
    if (TRACEP("raw_close")) printf("(handle: %d)\n", static_cast<int>(handle));
    return host_close(handle);
}
