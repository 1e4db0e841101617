// The ways in which a file is damaged.
#pragma once

#include <string>

#include "tests/support/dice.h"

namespace damage {

// Damages the host file, or puts a folder or nothing in its place. Returns what was done, in a few words.
std::string damageFile(const std::string& path, support::Dice& dice);

}  // namespace damage
