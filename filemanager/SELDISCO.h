// The disk menu.
#pragma once

#include <optional>
#include <string_view>

struct DiscoScelto {
    char unita = 0;
    bool nuovoDisco = false;  // the one that is to replace the disk now in the drive
    bool allaRadice = false;  // chosen with "\"
};
// Starts on `unita` (0: the current drive); nothing after Esc. `unitaNuovoDisco`, unless 0, adds the item for
// another disk in that drive, and notes the present one in EtichettaSorgente and SerialeDisco.
std::optional<DiscoScelto> ScegliDisco(char unita = 0, std::string_view aggiuntaTitolo = {},
                                       char unitaNuovoDisco = 0);
