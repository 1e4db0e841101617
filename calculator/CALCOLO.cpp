// The talking calculator: its start, its menu and its answer to the caller.

#include "calculator/CALCOLI.h"
#include "calculator/NUMERI.h"
#include "calculator/REGISTRI.h"
#include "dialogs/GANCI.h"
#include "dialogs/MENU.h"
#include "dialogs/SHELL.h"
#include "dialogs/SUBCAMPO.h"
#include "dialogs/SUBNAVRO.h"
#include "speech/TASTI.h"
#include "speech/TESTO.h"

namespace {

// The values are menu positions counted from 1 and are cast to and from Menu::scelta, so their
// order must stay that of VociCalcolatrice.
enum class VoceCalcolatrice { Semplici = 1, Espressioni, Registrazione, Registrati, Cancella };

constexpr CodiceTasto TastoRiprendi = Tasto::F5;

std::vector<std::string> VociCalcolatrice() {
    using Parte::Dettagli, Parte::Guida;
    return {
        "Calcoli semplici" + Dettagli + "Calcoli con due nùmeri." + Guida + "CALCSEMP",
        "Espressioni numèriche" + Dettagli +
            "Calcoli con nùmeri in quantità illimitata, e possibilità di impiegare le parentesi." + Guida +
            "CALCESPR",
        "Registrazione nùmero" + Dettagli +
            "Immissione in memoria permanente di un dato numèrico, identificato tramite un nome a scèlta dell'utente, che potrà essere successivamente impiegato nei calcoli" +
            Guida + "RECNUM",
        "Menù nùmeri registrati" + Dettagli + "Consultazione dei nùmeri precedentemente registrati",
        "Cancella registrazioni" + Dettagli +
            "Annulla tutte le registrazioni di numeri precedentemente effettuate",
        "Ritorno" + Dettagli + "Menù principale del programma" + Parte::Tasto + "15",
    };
}

// The typed number becomes UltimoRisultato before the key is looked at, so it counts as the last
// result even after Esc. F5 replaces the field's content with a registered value and asks again;
// the remaining keys go on to ask for the name.
void ChiediNumeroDaRegistrare() {
    Campo campo{.definizione = "50 N Nùmero",
                .storico = "NUMREG",
                .tastiLocali = {{"5: Menù nùmeri già registrati."}}};
    while (true) {
        const CodiceTasto esito = ImmettiCampo(campo);
        UltimoRisultato = Valore(campo.valore);
        if (esito == Tasto::Esc) return;
        if (esito != TastoRiprendi) break;
        campo.valore = MenuNumeriRegistrati(DatoRegistrato::Valore);
        campo.cursore = 0;
    }
    // With false the dialog does not offer the keys that carry the number into a calculation, so
    // its outcome is not looked at.
    RegistraNumero(UltimoRisultato, false);
}

// One kind of calculation can end in the other, so the menu reopens on the kind last started, not
// on the one chosen.
VoceCalcolatrice Calcola(Calcoli tipo) {
    return EseguiCalcoli(tipo) == Calcoli::Semplici ? VoceCalcolatrice::Semplici
                                                    : VoceCalcolatrice::Espressioni;
}

void MenuCalcolatrice() {
    auto voce = VoceCalcolatrice::Semplici;
    while (true) {
        ImpostaContesto("CALCOLO");
        Menu menu{.titolo = "Menù calcolatore",
                  .voci = VociCalcolatrice(),
                  .stato = CiSonoRegistrazioni() ? "" : "   a",
                  .scelta = static_cast<int>(voce)};
        if (ScegliVoceMenu(menu) == Tasto::Esc) return;
        voce = static_cast<VoceCalcolatrice>(menu.scelta);
        switch (voce) {
            case VoceCalcolatrice::Semplici: voce = Calcola(Calcoli::Semplici); break;
            case VoceCalcolatrice::Espressioni: voce = Calcola(Calcoli::Espressione); break;
            case VoceCalcolatrice::Registrazione: ChiediNumeroDaRegistrare(); break;
            case VoceCalcolatrice::Registrati: MenuNumeriRegistrati(DatoRegistrato::Valore); break;
            case VoceCalcolatrice::Cancella: CancellaRegistrazioni(); break;
        }
    }
}

// Returns the answer for the caller.
std::string AvvioCalcolatrice() {
    // The menu asks for the size of the file of registered numbers, so the file is made first.
    PreparaRegistrazioni();
    if (ParametroNumerico == CodiceCalcolo::Espressione) {
        // The parameter holds the cursor position, a comma and the expression: "3,2+4" has its
        // comma at 2, which gives cursor 3 and expression "2+4".
        const int virgola = Posizione(ParametroTesto, ",");
        const int cursore = ValoreIntero(Sinistra(ParametroTesto, virgola - 1));
        // Esc in the expression field gives an empty answer, while leaving the menu gives the last
        // result, 0 if there was none.
        if (!CalcoloEspressione(Porzione(ParametroTesto, virgola + 1), cursore)) return {};
    } else {
        MenuCalcolatrice();
    }
    return NumeroSenzaSpazi(UltimoRisultato);
}

}  // namespace

std::string CorreggiPronuncia(std::string_view parola) {
    return parola == "directory" ? "direttrice" : "";
}

int main(int argc, char** argv) {
    AvviaProgramma("CALCOLO", argc, argv);
    // ParametroTesto brings the request in and takes the answer out, so it may be overwritten only
    // after AvvioCalcolatrice has read it.
    ParametroTesto = AvvioCalcolatrice();
    TornaAlProgramma();
}
