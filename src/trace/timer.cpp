// The interval timer of the timed build: a periodic tick of about 1 kHz that
// adds 1 to tq_elapsed (and opens the gate, see trace.h), which trace points
// and exit points then charge to the routines on the entry/exit stack.
//
// The tick keeps the arithmetic of a programmable interval timer with an
// input clock of 1193182 Hz: the speed-up factor f (tq_speedup, 0 counting as
// 1) gives the divisor 65535 / f in 16-bit unsigned division, and the tick
// period is divisor / 1193182 seconds; f = 55 gives 1191, about 0.998 ms.
// Every f-th tick is the one the system's own clock would have received; at
// that tick the countdown is reloaded and, when the factor asked for has
// changed, the tick is reprogrammed.
//
// The ticker starts a couple of milliseconds into the run (tq_timer_defer):
// until then the lines and refills of the input poll a clock read without a
// system call, and when the ticker starts, the ticks of the time gone by are
// counted at once as it would have counted them, so a short run pays nothing
// for a thread and a long one loses no tick.
//
// The tick is made by a ticker thread with a small stack that sleeps to
// absolute deadlines on the monotonic clock; a stop wakes it at once, so that
// the end of a run waits for no tick.  A thread rather than a signal
// keeps the program's reads, writes and keyboard polls free of interruptions;
// the thread blocks every signal, so that signals still go to the program.
// When it falls behind it skips the lost ticks instead of catching up, as a
// hardware timer would.  If the thread cannot be started (no memory, thread
// limits) the run goes on untimed, and tq_timer_failed makes the report say
// so.
//
// Everything the start changes is put back on every way the process ends:
// the normal end and every exit pass an exit handler, and a terminating
// SIGTERM or SIGHUP passes a handler that stops the ticker, restores the
// default disposition and raises the signal again.
#include <pthread.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>

#include "trace/trace.h"

uint16_t tq_speedup = 55;
uint16_t tq_rate = 1;
uint16_t tq_countdown = 1;
uint8_t tq_timer_active;
uint8_t tq_timer_failed;
uint16_t tq_divisor;
uint8_t tq_timer_deferred;

namespace {

constexpr int64_t TQ_INPUT_HZ = 1193182;      // input clock of the timer
constexpr size_t TQ_TICKER_STACK = 64 * 1024;  // the ticker needs almost none
constexpr int TQ_HOOKED[] = {SIGTERM, SIGHUP};  // terminating signals hooked
constexpr int TQ_NHOOKED = sizeof TQ_HOOKED / sizeof TQ_HOOKED[0];

constexpr int64_t TQ_DEFER_NS = 2000000;       // how long a run goes before the ticker starts

std::atomic<int64_t> tq_period{0};    // the tick period in nanoseconds
timespec tq_defer_from;               // when the deferred start was asked for
std::atomic<bool> tq_stopping{false};  // asks the ticker to end
pthread_t tq_ticker_thread;
// The ticker sleeps on a condition, so that a stop wakes it at once instead
// of waiting out the tick under way; the stop flag is set under the lock.
pthread_mutex_t tq_sleep_lock = PTHREAD_MUTEX_INITIALIZER;
pthread_cond_t tq_wake;
bool tq_wake_ready;  // tq_wake is set up, on the monotonic clock
struct sigaction tq_saved[TQ_NHOOKED];  // dispositions before the start
bool tq_hooked[TQ_NHOOKED];             // which of them were replaced
bool tq_exit_registered;

static_assert(std::atomic<int64_t>::is_always_lock_free, "the period is read by the ticker");
static_assert(std::atomic<bool>::is_always_lock_free, "the stop flag is set in a handler");

// Advances an absolute deadline by ns nanoseconds.
void tq_advance(timespec& t, int64_t ns) {
    t.tv_sec += static_cast<time_t>(ns / 1000000000);
    t.tv_nsec += static_cast<long>(ns % 1000000000);
    if (t.tv_nsec >= 1000000000) {
        t.tv_nsec -= 1000000000;
        t.tv_sec++;
    }
}

// 1 when deadline a lies before b.
bool tq_before(const timespec& a, const timespec& b) {
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

// The ticker: one tick per period until it is asked to stop.  It holds the
// sleep lock but while it waits for the next deadline.
void* tq_ticker(void*) {
    timespec next;
    clock_gettime(CLOCK_MONOTONIC, &next);
    pthread_mutex_lock(&tq_sleep_lock);
    while (!tq_stopping.load(std::memory_order_acquire)) {
        tq_advance(next, tq_period.load(std::memory_order_relaxed));
        // 0 is a wake-up (the stop, or a spurious one): wait on for the
        // deadline unless stopped.  Anything else ends the wait.
        while (!tq_stopping.load(std::memory_order_acquire) &&
               pthread_cond_timedwait(&tq_wake, &tq_sleep_lock, &next) == 0) {
        }
        if (tq_stopping.load(std::memory_order_acquire)) break;
        tq_timer_tick();
        timespec now;
        clock_gettime(CLOCK_MONOTONIC, &now);
        if (tq_before(next, now)) next = now;  // fell behind: lost ticks stay lost
    }
    pthread_mutex_unlock(&tq_sleep_lock);
    return nullptr;
}

void tq_on_signal(int sig);

// Puts back the dispositions that the start replaced, where they are still
// ours; async-signal-safe.
void tq_unhook() {
    for (int i = 0; i < TQ_NHOOKED; i++) {
        if (!tq_hooked[i]) continue;
        tq_hooked[i] = false;
        struct sigaction now;
        if (sigaction(TQ_HOOKED[i], nullptr, &now) != 0) continue;
        if ((now.sa_flags & SA_SIGINFO) || now.sa_handler != tq_on_signal) continue;
        sigaction(TQ_HOOKED[i], &tq_saved[i], nullptr);
    }
}

// A terminating signal: stops the tick, restores the default disposition and
// raises the signal again, so that the process ends as it would have.
void tq_on_signal(int sig) {
    tq_stopping.store(true, std::memory_order_release);
    tq_unhook();
    signal(sig, SIG_DFL);
    raise(sig);
}

// Replaces the default disposition of each hooked signal by tq_on_signal; a
// signal that is ignored or handled by someone else is left alone.
void tq_hook() {
    for (int i = 0; i < TQ_NHOOKED; i++) {
        struct sigaction old;
        if (sigaction(TQ_HOOKED[i], nullptr, &old) != 0) continue;
        if ((old.sa_flags & SA_SIGINFO) || old.sa_handler != SIG_DFL) continue;
        struct sigaction act = {};
        act.sa_handler = tq_on_signal;
        sigemptyset(&act.sa_mask);
        act.sa_flags = SA_RESTART;
        tq_saved[i] = old;
        if (sigaction(TQ_HOOKED[i], &act, nullptr) == 0) tq_hooked[i] = true;
    }
}

// Sets up the ticker's wake-up condition on the monotonic clock, once.
bool tq_wake_setup() {
    if (tq_wake_ready) return true;
    pthread_condattr_t ca;
    if (pthread_condattr_init(&ca) != 0) return false;
    bool ok = pthread_condattr_setclock(&ca, CLOCK_MONOTONIC) == 0 &&
              pthread_cond_init(&tq_wake, &ca) == 0;
    pthread_condattr_destroy(&ca);
    tq_wake_ready = ok;
    return ok;
}

// Starts the ticker thread with a small stack and every signal blocked.
bool tq_spawn() {
    if (!tq_wake_setup()) return false;
    pthread_attr_t attr;
    if (pthread_attr_init(&attr) != 0) return false;
    size_t stack = TQ_TICKER_STACK;
    long min = sysconf(_SC_THREAD_STACK_MIN);
    if (min > 0 && static_cast<size_t>(min) > stack) stack = static_cast<size_t>(min);
    pthread_attr_setstacksize(&attr, stack);  // on failure the default stack serves

    sigset_t all, old;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &old);
    tq_stopping.store(false, std::memory_order_relaxed);
    int rc = pthread_create(&tq_ticker_thread, &attr, tq_ticker, nullptr);
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    pthread_attr_destroy(&attr);
    return rc == 0;
}

// The exit handler: every exit of the process stops the tick first.
void tq_at_exit() { tq_timer_stop(); }

}  // namespace

// The tick period, in nanoseconds, of the divisor last programmed.
int64_t tq_timer_period_ns() { return tq_period.load(std::memory_order_relaxed); }

// Sets the rate and the countdown from the factor asked for and programs the
// tick period of its divisor.
void tq_timer_program() {
    uint16_t f = tq_speedup ? tq_speedup : 1;
    tq_rate = f;
    tq_countdown = f;
    tq_divisor = static_cast<uint16_t>(65535u / f);
    tq_period.store(static_cast<int64_t>(tq_divisor) * 1000000000 / TQ_INPUT_HZ,
                    std::memory_order_relaxed);
}

// One tick: counts it, and every rate-th tick reloads the countdown and
// follows a change of the factor asked for.
void tq_timer_tick() {
    tq_elapsed.fetch_add(1, std::memory_order_relaxed);
    tq_gate.fetch_or(TQ_GATE_TICK, std::memory_order_release);  // after the count
    tq_countdown = static_cast<uint16_t>(tq_countdown - 1);
    if (tq_countdown != 0) return;
    tq_countdown = tq_rate;
    if (tq_rate != tq_speedup) tq_timer_program();
}

// Starts the tick; a second start only reprograms it.  When the ticker
// cannot be started the run goes untimed and nothing is left changed.
void tq_timer_start() {
    tq_timer_program();
    if (tq_timer_active) return;
    if (!tq_exit_registered) {
        if (std::atexit(tq_at_exit) != 0) {  // could not be stopped at exit
            tq_timer_failed = 1;
            return;
        }
        tq_exit_registered = true;
    }
    if (!tq_spawn()) {
        tq_timer_failed = 1;
        return;
    }
    tq_timer_active = 0xFF;
    tq_hook();
}

// Asks for the tick to start once the run has lasted TQ_DEFER_NS: the period
// is programmed now and the time noted, and tq_timer_poll starts the ticker
// when it is due.  When the clock cannot be read the tick starts at once.
void tq_timer_defer() {
    tq_timer_program();
    if (tq_timer_active) return;
    if (clock_gettime(CLOCK_MONOTONIC, &tq_defer_from) != 0) {
        tq_timer_start();
        return;
    }
    tq_timer_deferred = 1;
}

// The poll of a deferred start: once the run has lasted TQ_DEFER_NS, the
// ticks of the time gone by are counted as the ticker would have counted
// them (the same tick, so the countdown and a change of factor are followed
// as well), and the ticker starts for the rest of the run.
void tq_timer_due() {
    timespec now;
    if (clock_gettime(CLOCK_MONOTONIC, &now) != 0) return;
    int64_t gone = (static_cast<int64_t>(now.tv_sec) - tq_defer_from.tv_sec) * 1000000000 +
                   (now.tv_nsec - tq_defer_from.tv_nsec);
    if (gone < TQ_DEFER_NS) return;
    tq_timer_deferred = 0;
    int64_t period = tq_period.load(std::memory_order_relaxed);
    for (int64_t t = period > 0 ? gone / period : 0; t > 0; t--) tq_timer_tick();
    tq_timer_start();
}

// Stops the tick and restores everything the start changed.
void tq_timer_stop() {
    if (!tq_timer_active) return;
    pthread_mutex_lock(&tq_sleep_lock);
    tq_stopping.store(true, std::memory_order_release);
    pthread_cond_signal(&tq_wake);
    pthread_mutex_unlock(&tq_sleep_lock);
    pthread_join(tq_ticker_thread, nullptr);
    tq_unhook();
    tq_timer_active = 0;
}
