// The numbers registered under a name, in DATI\NUMERI.DAT, and their dialogs.
#pragma once

#include <string>

#include "calculator/CATENA.h"

// Makes the file, empty, when it is missing.
void PreparaRegistrazioni();
bool CiSonoRegistrazioni();
void CancellaRegistrazioni();

// How the user left the registration dialog.
struct EsitoRegistrazione {
    enum class Seguito {
        Nessuno,
        Rinuncia,
        PrimoNumero,  // the number starts a simple calculation
        Operazione,   // and the operation is already chosen
        Espressione,  // the number starts an expression
    };
    Seguito seguito = Seguito::Nessuno;
    Operazione operazione = Operazione::Piu;
};
// During a calculation the dialog has more keys, one of which rounds the number.
EsitoRegistrazione RegistraNumero(double& numero, bool inCalcolo);

enum class DatoRegistrato { Nome, Valore };
// The name or the value of the number chosen; "" after Esc.
std::string MenuNumeriRegistrati(DatoRegistrato dato);
