// Outside programs: finding them along PATH, and preparing the suite's helpers that run them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Where the program could be, in the order in which DOS looks: the current folder, then each one of PATH.
std::vector<std::string> CandidatiProgramma(std::string_view nome);
// The first candidate that is a file and not empty; "" when there is none.
std::string CercaProgrammaNelPath(std::string_view nome);

// Writes StatoSintesi, and `seguito` after it, from the fourth byte of a helper of the suite folder
// ("XUNZIP.COM"). False when the helper is missing: it is never created, and a host executable never changed.
bool ScriviStatoSintesi(std::string_view programma, std::string_view seguito = {});
