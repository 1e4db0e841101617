// Repeats an operation with a fault at one of its changing calls after another. Every time the files are
// judged, the suite is started again and left in good order, and they are judged once more.
//
// A plain run tries the watched faults and a few others. NAVRO_FAULT=all tries each kind at every call, and
// NAVRO_FAULT="full 7" only that one, and shows it.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/faults/injector.h"
#include "tests/support/session.h"

namespace faults {

// Contents by host path: C/..., D/... on a second hard disk, A/... on the diskette in the drive, and NEW/...
// on the one that the script line "insert A=NEW" puts there.
using Files = std::map<std::string, std::string>;

struct Outcome {
    Files files;
    std::string spoken;  // since the operation began
    bool killed = false;
    bool restarted = false;
};

struct Operation {
    Files files;
    support::Session::Entry entry;
    std::string script;
    // After a failure the rest of the script may be taken for data. A run that ends wrong is then repeated
    // without it.
    bool keysMayStray = false;
    // The new start: the suite's command line, and keys that end in the main menu.
    std::vector<std::string> commandLine;
    std::string aftermath;
    // What is wrong, or nothing.
    std::function<std::string(const Outcome&)> judge;
    // Whether the operation has had its whole effect. If not, the user must have heard of a failure.
    std::function<bool(const Files&)> done;
    // What is said only when it is done, if anything.
    std::string success;
    // The beginning of the call with which it begins, when those before only prepare for it.
    std::string from;
    // Faults that once did harm, as a kind and the beginning of a call: "kill ZELDOMAR write D/X".
    std::vector<std::string> watched;
    // A program whose death the launcher does not tell of, as it does not for the command interpreter that
    // runs the user's command: a kill of it needs no word.
    std::string untoldDeath;
};

void sweep(const Operation& operation);

}  // namespace faults
