// The exit side of the entry/exit stack: the pop off its common path, the
// printing halves of the exit kinds, the two faults an exit point can meet,
// and the value printers.
//
// The common path of the pop (tq_ret) is inline in the header, since it runs
// as often as the entry points.  What is left here runs only when the gate
// is closed, the entry is loud, something is printed or has gone wrong.  An exit line is indented by the depth after the pop,
// which gives it the same number of dots as the routine's entry line.
//
// A frame on top that belongs to another routine means an exit point is
// missing or misnamed somewhere: the nesting can no longer be trusted, so the
// run ends after a dump of the stack, top first.  An exit with an empty stack
// harms nothing else and only gets its message.
#include <cstdio>
#include <cstdlib>

#include "trace/trace.h"

#if defined(__SANITIZE_ADDRESS__)
extern "C" void __sanitizer_print_stack_trace();
#endif

// The whole pop, in its order: the library off, an empty stack, the check of
// the top frame, the ticks charged to the stack before the frame goes, and
// the disable counts of the popped entry.
int16_t tq_ret_slow(const char* name) {
    if (tq_all_off != 0) return 0;
    if (tq_depth <= 0) {
        tq_underflow(name);
        return 0;
    }
    tq_entry* top = tq_stack[tq_depth - 1];
    if (top->name != name && !tq_streq(top->name, name)) tq_mismatch(name);
    uint32_t t = tq_take_ticks();
    if (t != 0) tq_charge(t);
    tq_depth--;
    return tq_disable_step(top);
}

// Dots of the depth after the pop, the name, and the text.
void tq_exit_line(const char* name, const char* text) {
    tq_indent(tq_depth);
    tq_puts2(name, text);
}

// "name: returns " and a 16-bit signed result.
void tq_exit_int(const char* name, int16_t v) {
    tq_exit_line(name, ": returns ");
    std::printf("%d\n", v);
}

// "name: returns " and a 32-bit signed result.
void tq_exit_long(const char* name, int32_t v) {
    tq_exit_line(name, ": returns ");
    std::printf("%ld\n", static_cast<long>(v));
}

// "name: returns " and a 16-bit unsigned result.
void tq_exit_uint(const char* name, uint16_t v) {
    tq_exit_line(name, ": returns ");
    std::printf("(unsigned) %u\n", static_cast<unsigned>(v));
}

// "name: returns " and a 32-bit unsigned result.
void tq_exit_ulong(const char* name, uint32_t v) {
    tq_exit_line(name, ": returns ");
    std::printf("(unsigned) %lu\n", static_cast<unsigned long>(v));
}

// "name: returns ptr: " and a pointer result.
void tq_exit_ptr(const char* name, const void* v) {
    tq_exit_line(name, ": returns ptr: ");
    std::printf("%p\n", v);
}

// "name: returns " and the character itself.
void tq_exit_char(const char* name, char v) {
    tq_exit_line(name, ": returns ");
    tq_putc(static_cast<unsigned char>(v));
    tq_putc('\n');
}

// "name: returns " and a floating result.
void tq_exit_double(const char* name, double v) {
    tq_exit_line(name, ": returns ");
    std::printf("%f\n", v);
}

// "name: returns " and a text result; a null text prints as "(null)" rather
// than being followed.
void tq_exit_string(const char* name, const char* v) {
    tq_exit_line(name, ": returns ");
    tq_puts(v ? v : "(null)");
    tq_putc('\n');
}

// An exit point with nothing on the stack: reported, and the run goes on.
void tq_underflow(const char* name) {
    tq_puts3("Corvex call stack underflow at exit point ", name, "\n");
}

// An exit point whose routine is not on top: dumps the stack, top first,
// without popping, and ends the run.
void tq_mismatch(const char* name) {
    tq_puts3("tq_ret: Entry/Exit mismatch at exit point ", name, "\n");
    tq_puts("Check for missing or misnamed exit macros.\n");
    tq_puts("Dump of call stack: \n\n");
    for (int i = tq_depth - 1; i >= 0; i--) tq_puts2(tq_stack[i]->name, "\n");
    tq_puts("\n");
    std::exit(1);
}

// A routine left past its exit points (the checked build's guard): says so on
// standard error, with the stack where it happened when the sanitizers can
// show it, and stops at once, since the entry/exit stack no longer holds.
void tq_no_exit(const char* name) {
    std::fflush(stdout);
    std::fprintf(stderr, "tq_exit_guard: %s left without its exit point\n", name);
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_print_stack_trace();
#endif
    std::abort();
}

// ---- value printers for callers that print their own trace lines ----

// An opening parenthesis.
void tq_pr_open() { tq_puts("("); }

// The separator between two values.
void tq_pr_comma() { tq_puts(", "); }

// The closing parenthesis and the line end.
void tq_pr_close() { tq_puts(")\n"); }

// The text of a truth value: any non-zero value is true.
const char* tq_bool_name(int16_t v) { return v ? "TRUE" : "FALSE"; }

// A truth value.
void tq_pr_bool(int16_t v) { tq_puts(tq_bool_name(v)); }

// A 16-bit signed value.
void tq_pr_int(int16_t v) { std::printf("%d", v); }

// A 32-bit signed value, marked as long.
void tq_pr_long(int32_t v) { std::printf("(long) %ld", static_cast<long>(v)); }

// A 16-bit unsigned value.
void tq_pr_uint(uint16_t v) { std::printf("(unsigned) %u", static_cast<unsigned>(v)); }

// A 32-bit unsigned value.
void tq_pr_ulong(uint32_t v) {
    std::printf("(unsigned long) %lu", static_cast<unsigned long>(v));
}

// A pointer.
void tq_pr_ptr(const void* v) { std::printf("(pointer) %p", v); }

// A floating value.
void tq_pr_float(double v) { std::printf("%f", v); }

// A floating value; the same as tq_pr_float.
void tq_pr_double(double v) { std::printf("%f", v); }
