// The script of one start of the launcher: a few roads into the programs, each followed by random input.
#pragma once

#include <string>

#include "tests/support/dice.h"

namespace walk {

// The roads are taken in turn from `road` on, which is moved past them. The disks lie below `root`.
std::string episodeScript(support::Dice& dice, int& road, const std::string& root);

}  // namespace walk
