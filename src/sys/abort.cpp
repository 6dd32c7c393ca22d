// The operator abort, the shutdown path, and the date and time texts.
//
// The operator stops a run with Ctrl-C, which is read by polling: sysabort
// asks syskey, which never waits, whether a key is waiting, and takes it.
// Polls happen at start-up, at every newline read or written and before
// every diagnostic, so a run is stopped at the next such point.  Any other
// key is read and dropped.
//
// sysquit is the single way out of a run that cannot finish: the output file
// is closed with what has been written so far and its END_FILE byte, every
// input file is closed, and the run ends with exit status 1.  Should the
// clean-up itself end in a diagnostic that asks to quit again (a full disk
// on the last block and a Ctrl-C, or broken input-stack state), the second
// call ends the run at once instead of starting the clean-up over.
//
// sysdate and systime cut the __DATE__ and __TIME__ texts, quotes included,
// out of the host's 25-character clock text "Www Mmm DD hh:mm:ss YYYY\n",
// read anew at every call.

#include <cstdio>

#include "support/support.h"
#include "sys/sys.h"

// Positions in the clock text.
constexpr int CLOCK_DATE_LEN = 11;  // weekday, month, day and their blanks
constexpr int CLOCK_TIME_AT = 11;   // hh:mm:ss
constexpr int CLOCK_TIME_LEN = 8;
constexpr int CLOCK_YEAR_AT = 20;
constexpr int CLOCK_YEAR_LEN = 4;

static char date_text[1 + CLOCK_DATE_LEN + CLOCK_YEAR_LEN + 1 + 1];  // "Www Mmm DD YYYY"
static char time_text[1 + CLOCK_TIME_LEN + 1 + 1];                   // "hh:mm:ss"
static int16_t quitting;  // set once sysquit has begun its clean-up

// The waiting key, low 7 bits, or 0 when none is waiting.
int16_t syskey() { return static_cast<int16_t>(host_key() & 0x7F); }

// Ends the run when the operator has typed Ctrl-C.
void sysabort() {
    tq_timer_poll();
    if (syskey() == 3) {
        printf("\nCompilation aborted by operator.\n");
        sysquit();
    }
}

// Closes the output and every input file, then ends the run with status 1.
void sysquit() {
    if (quitting) host_exit(1);
    quitting = 1;
    if (out_file != nullptr) sysoclose();
    while (in_list != nullptr) sysiclose();
    sysend();
    host_exit(1);
}

// The end-of-run hook.
void sysend() { TICK("sysend"); }

// The __DATE__ text: "Www Mmm DD YYYY" with its quotes.
const char* sysdate() {
    char clock[26];
    host_clock(clock);
    int k = 0;
    date_text[k++] = '"';
    for (int i = 0; i < CLOCK_DATE_LEN; i++) date_text[k++] = clock[i];
    for (int i = 0; i < CLOCK_YEAR_LEN; i++) date_text[k++] = clock[CLOCK_YEAR_AT + i];
    date_text[k++] = '"';
    date_text[k] = '\0';
    if (TRACEPN("sysdate")) printf("returns: %s\n", date_text);
    return date_text;
}

// The __TIME__ text: "hh:mm:ss" with its quotes.
const char* systime() {
    char clock[26];
    host_clock(clock);
    int k = 0;
    time_text[k++] = '"';
    for (int i = 0; i < CLOCK_TIME_LEN; i++) time_text[k++] = clock[CLOCK_TIME_AT + i];
    time_text[k++] = '"';
    time_text[k] = '\0';
    if (TRACEPN("systime")) printf("returns: %s\n", time_text);
    return time_text;
}
