// Stands in for the programs of the suite that are not there: it says so, and changes nothing.

#include "dialogs/AVVISI.h"
#include "dialogs/SHELL.h"
#include "dialogs/SUBNAVRO.h"

namespace {

constexpr std::pair<std::string_view, std::string_view> Annunci[] = {
    {"AGENDA", "L'agènda non è disponìbile."},
    {"RUBRICA", "La rubrìca non è disponìbile."},
    {"SCANNER", "La lettura con lo scànner non è disponìbile."},
    {"IMPARA", "Il programma delle esercitaziòni non è disponìbile."},
    {"TERMINAL", "Il programma di comunicaziòne non è disponìbile."},
    {"DIRMOLA", "Il programma dei servìzi di testo e di riceziòne non è disponìbile."},
    {"SCARMELO", "Il programma dei servìzi per i dischi non è disponìbile."},
};

constexpr int VoceModem = 10, VoceFax = 11, VoceEsercitazioni = 16;
constexpr int RicezioneFax = 400, RicezioneSeriale = 504;

std::string_view AnnuncioDelProgramma() {
    for (const auto& [programma, annuncio] : Annunci) {
        if (programma == ProgrammaCorrente) return annuncio;
    }
    return "Questo programma non è disponìbile.";
}

// Most requests, handed back as they came, already mean that nothing happened.
void PreparaRisposta() {
    // The main menu reopens on the item of the code; with 0 it would start the lessons again, for ever.
    if (ProgrammaCorrente == "IMPARA") ParametroNumerico = VoceEsercitazioni;
    if (ProgrammaCorrente == "TERMINAL" && ProgrammaChiamante() == "NAVROMEN")
        ParametroNumerico = ParametroNumerico == RicezioneFax ? VoceFax : VoceModem;
    // Here 0 would mean that a file has arrived.
    if (ProgrammaCorrente == "DIRMOLA" && ParametroNumerico == RicezioneSeriale) ParametroSecondario = 1;
}

}  // namespace

int main(int argc, char** argv) {
    machine::process::attach(argc, argv);
    AvviaProgramma(machine::process::name());
    Annuncia(AnnuncioDelProgramma(), Annuncio::Errore);
    // Run as a plain command, it is on nobody's chain.
    if (!machine::process::arguments().empty()) {
        RestituisciTasti();
        machine::process::exit(1);
    }
    PreparaRisposta();
    TornaAlProgramma();
}
