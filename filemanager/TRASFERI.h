// Receiving and sending files over the serial line, which other programs of the suite do for this one.
#pragma once

#include <string_view>

void RicezioneFile();

// The list is the current side's. A program that asked only for the choice of the files is given their names,
// and the routine then does not return.
void TrasmettiFile(int elenco, std::string_view selezione);
