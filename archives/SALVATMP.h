// The stack of set-aside folders, which gives the text reader an empty documents folder to work in.
// The module needs only the library: the DOS commands program links it alone.
#pragma once

#include <string_view>

// The folder lies in the suite's own ("TEMP"). One that cannot be renamed ends the program, with a spoken
// message.
void SalvaCartellaTemp(std::string_view nome);
bool CartellaTempAccantonata(std::string_view nome);
// Whatever has been left in the folder meanwhile is deleted.
void RipristinaCartellaTemp(std::string_view nome);
