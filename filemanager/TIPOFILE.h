// What kind of files are selected on the current side, and so which operations are offered.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "dialogs/VOCEMENU.h"

// The lines of the menu file OPERFILE.
enum class Operazione {
    Nessuna,
    Consulta,
    EstraiTutto,
    EstraiScelti,
    Copia,
    Sposta,
    Rinomina,
    Cancella,
    Comprimi,
    Proteggi,
    TogliProtezione,
    Leggi,
    Scrivi,
    Ascolta,
    Esegui,
    EseguiConComando,
    ApriCon,
    Trasmetti,
    Elenca,
    ModificaSelezione,
    Prosegui,
    Abbandona,
};

struct Selezionati {
    std::vector<int> voci;  // their numbers in the side's list
    std::string nome;       // when there is only one
    std::string genere;     // follows the word "≡file"
    bool backup = false;
    StatoVoci operazioni;

    int Conta() const { return static_cast<int>(voci.size()); }
    bool Offerta(Operazione operazione) const {
        return operazioni[static_cast<int>(operazione) - 1] != StatoVoce::Nascosta;
    }
};
Selezionati EsaminaSelezionati();

// "PLANY.EXE"; "" for a name that is not that of a sound file.
std::string ProgrammaDiAscolto(std::string_view nome);

enum class Eseguibile { No = 0, Dos = 1, Windows = 2 };
Eseguibile TipoEseguibile(std::string_view percorso);
