// The syntax lines of a command's help, put into words.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "doscommands/AIUTO.h"

// One sentence for each distinct syntax, in the order found.
std::vector<std::string> SintassiInParole(const AiutoComando& aiuto);
void SpiegaSintassi(std::string_view comando);
