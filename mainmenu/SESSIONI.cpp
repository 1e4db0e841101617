/*
 * Keeps a stack of main-menu items in a one-line file, the latest first, so that a menu opened
 * over a waiting program knows what it covers. EntraNellaSessione pushes an item when the session
 * is new and otherwise only reads the stack; ChiudiSessione takes the latest one off and returns
 * to the program. Both cut the chain of programs back to its SWAP entry.
 */
#include "mainmenu/SESSIONI.h"

#include "dialogs/FILESEQ.h"
#include "dialogs/SHELL.h"
#include "dialogs/SUBFILE.h"
#include "mainmenu/MENUPRIN.h"
#include "speech/TESTO.h"

namespace {

constexpr std::pair<std::string_view, int> VociDeiProgrammi[] = {
    {"RUBRICA", VocePrincipale::Rubrica},     {"ZELDOMAR", VocePrincipale::GestioneFile},
    {"CALCOLO", VocePrincipale::Calcolatore}, {"SCANNER", VocePrincipale::Scanner},
    {"TERMINAL", VocePrincipale::Modem},      {"FAX", VocePrincipale::Fax},
    {"QUIRDA", VocePrincipale::Programmi},    {"IMPARA", VocePrincipale::Esercitazioni},
};

std::string FileSessioni() {
    return CartellaProgrammi + "STACKSWP.TMP";
}

// " 5, 12,".
std::string PilaSessioni() {
    const auto righe = RigheDelFile(FileSessioni());
    return righe.empty() ? "" : righe.front();
}

void SalvaPilaSessioni(const std::string& pila) {
    // No file is no session open, as an empty one is: nothing is left behind once the last one closes.
    if (pila.empty()) {
        machine::files::remove(FileSessioni());
        // Should the file survive the removal, it is overwritten with an empty line below.
        if (!machine::files::info(FileSessioni())) return;
    }
    if (!ScriviFileProprio(FileSessioni(), pila + FineRiga)) AnnunciaFileNonScritto(FileSessioni());
}

// Ctrl+F11 leaves the interrupted program's entry code in ParametroSecondario.
int VoceDelProgramma(std::string_view nome) {
    if (nome == "AGENDA" || nome == "VOLPENTA")
        return ParametroSecondario > Sottovoci ? ParametroSecondario / Sottovoci : ParametroSecondario;
    for (const auto& [programma, voce] : VociDeiProgrammi) {
        if (programma == nome) return voce;
    }
    return 0;
}

// In "EDIT,FAX,NAVROMEN" the part before the menu is "EDIT,FAX", and what follows its last comma
// is FAX.
std::string ProgrammaAvviatoDalMenu() {
    const std::string seguenti = Sinistra(CatenaProgrammi, Posizione(CatenaProgrammi, ",NAVROMEN") - 1);
    return Porzione(seguenti, UltimaPosizione(seguenti, ",") + 1);
}

int VoceValida(int voce) {
    return voce >= VocePrincipale::Agenda && voce < VocePrincipale::Uscita ? voce : 0;
}

int VoceInterrotta() {
    if (const int voce = VoceDelProgramma(ParametroTesto)) return voce;
    if (const int voce = VoceDelProgramma(ProgrammaAvviatoDalMenu())) return voce;
    return ParametroSecondario > Sottovoci ? Arrotonda(1.0 * ParametroSecondario / Sottovoci)
                                           : ParametroSecondario;
}

// Whoever chained here from inside the session has nothing more to wait for.
void AccorciaCatena() {
    // The added comma lets SWAP match at the very start too, and makes the position found equal to
    // the number of characters to drop: in "FAX,SWAP" it is 4, which leaves "SWAP".
    CatenaProgrammi.erase(0, ("," + CatenaProgrammi).find(",SWAP"));
}

}  // namespace

std::vector<int> EntraNellaSessione() {
    AccorciaCatena();
    std::string pila = PilaSessioni();
    if (ParametroNumerico == CodiceMenu::NuovaSessione) {
        pila.insert(0, TestoNumero(VoceValida(VoceInterrotta())) + ",");
        SalvaPilaSessioni(pila);
        ParametroNumerico = 0;
    } else {
        ParametroNumerico = VocePrincipale::Uscita;
    }
    std::vector<int> voci;
    for (const auto& voce : Dividi(pila, ",")) {
        // The comma at the end leaves an empty piece, which is no session. An item out of range
        // stays in the list as 0, so the length still tells how many programs wait.
        if (!voce.empty()) voci.push_back(VoceValida(ValoreIntero(voce)));
    }
    return voci;
}

void ChiudiSessione() {
    const std::string pila = PilaSessioni();
    const int virgola = Posizione(pila, ",", 2);
    // Written before TornaAlProgramma, which does not come back.
    SalvaPilaSessioni(virgola == 0 ? "" : Porzione(pila, virgola + 1));
    AccorciaCatena();
    TornaAlProgramma();
}
