// A program of the user run inside a nested session, with a fault at each change in turn.
#include <gtest/gtest.h>

#include "dialogs/FILESEQ.h"
#include "dialogs/VOCEMENU.h"
#include "tests/faults/sweep.h"

namespace {

using faults::Files;
using faults::Outcome;

const std::string sessions = "C/NAVRO/STACKSWP.TMP", reload = "C/NAVRO/RIAUDIO.TMP";

std::string down(int times) {
    std::string keys = "key PageUp";
    while (times-- > 0) keys += " Down";
    return keys + " Enter\n";
}

// Once the suite has been left, and started again after a fault, no session and no reload is pending.
std::string judge(const Outcome& outcome) {
    if (!outcome.restarted) return {};
    for (const std::string& path : {sessions, reload})
        if (outcome.files.contains(path)) return path + " is left";
    return {};
}

}  // namespace

TEST(SessionUnderFaults, AProgramWithItsAidLeavesNothingBehind) {
    // The calculator, a session from it, and the programs' menu, where the calculator's item is hidden.
    const std::string script = down(5) + "key Ctrl+F11\n" + down(10) + "key Enter Space Esc Esc Esc s";
    faults::sweep(
        {.files = {{"C/NAVRO/DATI/PERCORSI.DAT", IntestazioneFileRighe() + "PARLA.BAT  \2C:\\DOS\\\r\n"},
                   {"C/NAVRO/DATI/PROGRAM.DAT",
                    IntestazioneFileRighe() + "Elenco" + Parte::Tipo + "DIR01\r\n"}},
         .entry = {"NAVROMEN", 0},
         .script = script,
         .keysMayStray = true,
         .judge = judge,
         // A sessions file that could not be removed says, with an empty line, that none is open.
         .done =
             [](const Files& files) {
                 return (!files.contains(sessions) || files.at(sessions) == "\r\n") &&
                        !files.contains(reload);
             },
         .success = "Fine programma"});
}
