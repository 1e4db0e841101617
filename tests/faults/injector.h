// Makes a disk fail, or kills a program, at a chosen one of the host calls that change the drives.
//
// The kernel holds each such call until the test has judged it (a seccomp listener), so the programs are the
// real ones, with no hook and no library of the test's in them.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace faults {

enum class Fault {
    none,
    kill,     // the program dies just before the call, or halfway through a write that lengthens a file
    full,     // the call fails, and so does every later write and creation on that drive
    passing,  // that one call fails
};

struct Injection {
    Fault fault = Fault::none;
    std::size_t call = 0;  // from 1
};

// False on a host that lets no test hold a call.
bool canInject();

// Runs `work` and returns the changing calls ("PKZIP write C/DATI/A.ZIP") that the machine's programs,
// started by it, made on the drives, which are given as host folders.
std::vector<std::string> inject(Injection injection, const std::vector<std::string>& drives,
                                const std::function<void()>& work);

}  // namespace faults
