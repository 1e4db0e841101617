// The talking command line, with its menu of the DOS commands.
#pragma once

#include <optional>
#include <string>
#include <string_view>

enum class ModoComando {
    Esecuzione = 0,    // a confirmed command ends the program and runs in the after-exit batch
    Impostazione = 1,  // it is handed back
};
// The command, in capitals; nothing after Esc.
std::optional<std::string> RigaComandoDos(ModoComando modo, std::string_view comando);

// The end of a command's name passes the test too.
bool ComandoInterno(std::string_view parola);
