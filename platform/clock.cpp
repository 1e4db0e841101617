/*
 * Gives the program a date and time that it can change without touching the host's clock, along
 * with an elapsed time, pauses and speaker sounds. The current time is the source time plus a
 * shared shift, which set computes. When the shared state marks the clock as virtual, a count of
 * microseconds takes the place of the host's time.
 */
#include "platform/clock.h"

#include <time.h>

#include <chrono>

#include "platform/link.h"
#include "platform/shared_state.h"

namespace machine {
namespace {

namespace chrono = std::chrono;

// The time of day before clock::set has had its say: the host's local time, or the virtual count.
chrono::microseconds sourceTime() {
    if (shared().clock.isVirtual) return chrono::microseconds(shared().clock.virtualMicroseconds);
    timespec host{};
    clock_gettime(CLOCK_REALTIME, &host);
    tm local{};
    localtime_r(&host.tv_sec, &local);
    // The offset from UTC is added to the seconds, so that the calendar sums give local time:
    // 12:00 UTC with an offset of 3600 gives 13:00.
    return chrono::seconds(host.tv_sec + local.tm_gmtoff) + chrono::microseconds(host.tv_nsec / 1000);
}

}  // namespace

DateTime clock::now() {
    const auto time = chrono::sys_days{} + sourceTime() + chrono::microseconds(shared().clock.shift);
    const auto midnight = chrono::floor<chrono::days>(time);
    const chrono::year_month_day date(midnight);
    // Counted from midnight, so 3725 is split below into 1:02:05.
    const int second = static_cast<int>(chrono::floor<chrono::seconds>(time - midnight).count());
    return {static_cast<int>(date.year()),
            static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day())),
            second / 3600,
            second / 60 % 60,
            second % 60};
}

void clock::set(const DateTime& time) {
    const chrono::sys_days date = chrono::year(time.year) / time.month / time.day;
    const auto wanted = date.time_since_epoch() + chrono::hours(time.hour) + chrono::minutes(time.minute) +
                        chrono::seconds(time.second);
    // Measured from sourceTime, which leaves the shift out, so a second call replaces the first
    // instead of adding to it.
    shared().clock.shift = (wanted - sourceTime()).count();
}

double clock::elapsed() {
    if (shared().clock.isVirtual) return static_cast<double>(shared().clock.virtualMicroseconds) / 1e6;
    return chrono::duration<double>(chrono::steady_clock::now().time_since_epoch()).count();
}

void clock::sleep(double seconds) {
    if (link::current()) {
        link::call({.call = link::Call::sleep, .seconds = seconds});
    } else if (seconds > 0) {
        const auto whole = static_cast<time_t>(seconds);
        // A length of 1.25 becomes 1 second and 250,000,000 nanoseconds.
        const timespec length{whole, static_cast<long>((seconds - static_cast<double>(whole)) * 1e9)};
        nanosleep(&length, nullptr);
    }
}

void speaker::tone(int hertz, double ticks) {
    link::call({.call = link::Call::tone, .number = hertz, .seconds = ticks / ticksPerSecond});
}

void speaker::beep() {
    tone(800, 4);
}

void speaker::awaitSilence() {
    link::call({.call = link::Call::newAwaitSilence});
}

}  // namespace machine
