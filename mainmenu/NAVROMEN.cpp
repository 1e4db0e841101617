// The main menu program, with which the suite begins and ends: what each entry code asks of it.

#include "dialogs/SHELL.h"
#include "dialogs/SUBNAVRO.h"
#include "mainmenu/AVVIO.h"
#include "mainmenu/MENUPRIN.h"
#include "mainmenu/PERCORSI.h"
#include "mainmenu/RICERCA.h"
#include "mainmenu/USCITA.h"

namespace {

// An item number with its sign changed asks for the exit on behalf of that item: -3 comes from
// Testi.
constexpr int PrimoAvvio = 0, UscitaDaiTesti = -VocePrincipale::Testi;

[[noreturn]] void CercaPerIlChiamante() {
    const std::string nome = ParametroTesto;
    const std::string cartella = CercaPercorsoProgramma(nome, "", false);
    // A program that was not found leaves the saved paths as they are.
    if (!cartella.empty()) SalvaPercorsoProgramma(nome, cartella);
    TornaAlProgramma();
}

}  // namespace

int main(int argc, char** argv) {
    AvviaProgramma("NAVROMEN", argc, argv);
    if (ParametroNumerico == PrimoAvvio) MenuPrincipale(ControlliIniziali());
    if (ParametroNumerico == CodiceMenu::CercaProgramma) CercaPerIlChiamante();
    if (ParametroNumerico == UscitaDaiTesti) {
        UscitaProgramma();
        // If the user stays, the menu opens on the item he came from.
        ParametroNumerico = VocePrincipale::Testi;
    } else if (ParametroNumerico > Sottovoci && ParametroNumerico != CodiceMenu::NuovaSessione) {
        // A sub-menu code is split in two: 103 gives sub-item 3 and item 1. The remainder must be
        // taken first, since the division overwrites the code.
        ParametroSecondario = ParametroNumerico % Sottovoci;
        ParametroNumerico /= Sottovoci;
    }
    MenuPrincipale({});
}
