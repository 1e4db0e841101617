// What can be done with the files of the selected-files list, on behalf of the file manager.
#pragma once

// The items of the operations menu.
enum class Servizio {
    DaScegliere = 0,
    Copiare = 1,
    Spostare = 2,
    Cancellare = 4,
    Ascoltare = 6,
    Elencare = 7
};

// Copying and moving are left to the caller, which finds the operation in ParametroNumerico and the total
// size in ParametroTesto. After anything else the code is 0.
void ServiziFileSelezionati(Servizio servizio);
