// What a walk finds on its drives, and what lies beside them.
#pragma once

#include <string>

#include "tests/support/dice.h"

namespace walk {

// The host folders below a walk's own: the fixed drives, and the disks for the removable ones.
inline constexpr const char* driveFolders[] = {"home/C", "fixed", "disk1", "disk2", "disk3"};
// Only the files outside the drives hold this text.
inline constexpr char secret[] = "segretissimo";

void layOutSamples(const std::string& root);
// Speech is on again, whatever the last episode did to it; the other settings are left to chance.
void writeSettings(const std::string& root, int assistanceLevel, support::Dice& dice);

}  // namespace walk
