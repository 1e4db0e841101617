// What every benchmark shares: a stopwatch, and one line of output for each figure beside its target.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace bench {

template <class Work>
double milliseconds(Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The quickest of several runs, which is the one least disturbed by the rest of the computer.
template <class Work>
double bestOf(int runs, Work&& work) {
    double best = milliseconds(work);
    while (--runs > 0) best = std::min(best, milliseconds(work));
    return best;
}

inline void report(const char* what, double value, const char* unit, double target) {
    std::printf("%-58s %9.2f %-3s target %g  %s\n", what, value, unit, target,
                value <= target ? "ok" : "MISSED");
}

inline void reportRatio(const char* what, double ours, const char* reference, double theirs, double target) {
    std::printf("%-58s %9.2f x   target %g  %s  (%.0f ms; %s %.0f ms)\n", what, ours / theirs, target,
                ours / theirs <= target ? "ok" : "MISSED", ours, reference, theirs);
}

}  // namespace bench
