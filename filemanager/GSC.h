// Trouble with disks: the dialogue that lets the user mend it, the readiness test, and formatting.
#pragma once

#include <string_view>

enum class ErroreDisco { NonFormattato = 57, Protetto = 70, NonPronto = 71, PercorsoAssente = 76 };

// True asks the caller to try its operation again; false is a give-up. Interrotto is set to match. `formato`
// is a value for the /F: switch of FORMAT.
bool GestisciErroreDisco(ErroreDisco errore, char unita, std::string_view formato = {});

enum class Rimedio {
    NonServe,  // the disk was not to blame
    Riprova,
    Rinuncia,  // Interrotto is set
};
// After a failed call: the dialogue that fits the critical error recorded, if one was. A fault that the
// dialogue does not know is announced and counts as a give-up.
Rimedio GestisciErroreCritico(char unita);
// Makes sure that a removable drive holds a readable disk; Riprova tells that the user had to see to it.
Rimedio VerificaDiscoPronto(char unita, std::string_view formato = {});
bool UnitaRimovibile(char unita);

// False when there is no program to format with.
bool FormattaDisco(char unita, std::string_view formato = {});

// Says "Operazione non possìbile.", after the error signal, and sets Interrotto.
void AnnunciaOperazioneImpossibile();
void AnnunciaPercorsoInesistente(std::string_view percorso);
