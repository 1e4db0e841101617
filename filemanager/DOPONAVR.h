// Writing DOPONAVR.BAT, the batch that runs a command once the program has ended.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The speech aid that is started before the command and stopped after it.
enum class Ausilio { Nessuno = 0, Parla = 1, Picivox = 2 };

// A "%" is a legal character of a name, but in a batch it starts a variable unless it is doubled.
std::string AllaLettera(std::string_view percorso);
std::string SenzaRaddoppi(std::string_view percorso);

std::vector<std::string> RigheBatchUscita(std::string_view comando, Ausilio ausilio);
// Ends the program, and ProgrammaCorrente is started after the batch: finish with every file and guard
// first. It returns, having announced it, only when the batch could not be written.
void ScriviBatchUscita(std::string_view comando, Ausilio ausilio);
