// A run of the launcher that stands still at each change of program, so that a file can be damaged after one
// program has written it and before the next one reads it. The programs need no hook for this: the kernel
// holds them at their system calls.
#pragma once

#include <functional>
#include <string>

#include "tests/support/session.h"

namespace damage {

struct Watcher {
    // A process is about to start a program, or to end. The start of the launcher is moment 0.
    std::function<void(int moment)> atChange;
    // Optional, as it makes the run slower: the last name of each host path that is opened.
    std::function<void(const std::string& name)> atOpen;
};

struct WatchedRun {
    support::Run run;
    std::string fault;  // a crash, a sanitizer's report, or why the launcher had to be killed
};

WatchedRun watch(const std::function<support::Run()>& start, const Watcher& watcher = {});

}  // namespace damage
