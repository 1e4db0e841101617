// The machine's clock, real or virtual, and its speaker, which counts time in the clock's ticks.
#pragma once

namespace machine {

struct DateTime {
    int year = 1980, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
};

namespace clock {

DateTime now();
// Never touches the host's clock.
void set(const DateTime& time);
// Seconds from an arbitrary start; neither midnight nor set() disturbs it.
double elapsed();
void sleep(double seconds);

}  // namespace clock

namespace speaker {

constexpr double ticksPerSecond = 18.2;
// The sound is queued behind what is already sounding, and the call returns without waiting for it.
void tone(int hertz, double ticks);
void beep();
// Sleeps until what was queued has sounded.
void awaitSilence();

}  // namespace speaker
}  // namespace machine
