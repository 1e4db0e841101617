// The entry codes of the probe program, PROVA.
#pragma once

namespace probe {

enum Job {
    answer = 1,  // puts "ecco " before its text
    chainTo,     // the program that its text names
    runChild,    // itself, with the second code and the text
    die,
    leaveThroughBatch,
    runCommand,
    announceMenu,  // then says the next key
};

}  // namespace probe
