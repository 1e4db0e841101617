/*
 * Fills menus from files or from character codes and shows them. For a key list,
 * LeggiRichiestaServizi supplies the request, VociRichieste keeps the lines whose conditions fit
 * it, and OffriTasti turns the chosen line into a key. ServiRichiesta passes that key back as the
 * answer. The clipboard and character lists give no answer.
 */
#include "standins/servizi/LISTE.h"

#include <algorithm>

#include "dialogs/APPUNTI.h"
#include "dialogs/AVVISI.h"
#include "dialogs/FILESEQ.h"
#include "dialogs/MENU.h"
#include "dialogs/RICHIEST.h"
#include "dialogs/SUBSYS.h"
#include "speech/TESTO.h"

namespace {

bool Soddisfatta(std::string_view condizione, const std::vector<int>& interi) {
    const int uguale = Posizione(condizione, "=");
    const int n = ValoreIntero(Sinistra(condizione, uguale - 1));
    // A condition on an integer that the request doesn't hold counts as met, so the line stays.
    if (n < 1 || n > std::ssize(interi)) return true;
    // The sign is dropped and the digits are compared as text: with a first integer of -3, "1=0,3"
    // holds.
    return std::ranges::count(Dividi(Porzione(condizione, uguale + 1), ","), Cifre(std::abs(interi[n - 1]))) >
           0;
}

bool Pertinente(const std::string& riga, const RichiestaServizi& richiesta) {
    // In a function menu the answer is the key of the line, so a line without a key can't be
    // offered.
    if (richiesta.comeMenu && ScomponiVoceMenu(riga).tasto.empty()) return false;
    // All the conditions behind the mark must hold; a line without the mark always applies.
    const int condizioni = Posizione(riga, Parte::Ignorata);
    return condizioni == 0 || std::ranges::all_of(Dividi(Porzione(riga, condizioni + 1), " "),
                                                  [&](const std::string& condizione) {
                                                      return Soddisfatta(condizione, richiesta.interi);
                                                  });
}

std::vector<std::string> VociRichieste(const RichiestaServizi& richiesta) {
    const auto file = ApriFileMenu(richiesta.nome);
    // An empty list is what makes OffriTasti announce that there are no keys to show.
    if (!file) return {};
    auto voci = LeggiFileRighe(file->percorso).righe;
    std::erase_if(voci, [&](const std::string& riga) { return !Pertinente(riga, richiesta); });
    return voci;
}

// A field sends only the first word, and leaves it to this program to say what the keys are for.
std::string Titolo(const RichiestaServizi& richiesta) {
    const std::string titolo = Rifila(EspandiRiferimenti(richiesta.titolo));
    if (richiesta.nome == "TASTARC3") return titolo + " per archivio";
    return richiesta.nome == "TASTCAM3" ? titolo + " per il campo" : titolo;
}

TastoPremuto OffriTasti(const RichiestaServizi& richiesta) {
    Menu menu{.titolo = Titolo(richiesta),
              .voci = VociRichieste(richiesta),
              .modo = richiesta.comeMenu ? ModoMenu::Scelta : ModoMenu::Lista,
              .tipo = richiesta.tipo};
    if (menu.voci.empty()) {
        Annuncia("Lista dei tasti non disponìbile.", Annuncio::Errore);
    } else if (ScegliVoceMenu(menu) == Tasto::Invio && richiesta.comeMenu && menu.scelta > 0) {
        // The choice counts from 1. This is the only way to a real key: an empty list, a list
        // shown for reading and a menu left without Enter all end in Esc.
        return DecodificaTasto(ScomponiVoceMenu(menu.voci[menu.scelta - 1]).tasto, false);
    }
    return {Tasto::Esc};
}

}  // namespace

void ServiRichiesta() {
    const auto richiesta = LeggiRichiestaServizi();
    // An answer is written even when no request could be read, so that the caller finds one.
    RispondiRichiestaServizi(richiesta ? OffriTasti(*richiesta) : TastoPremuto{Tasto::Esc});
}

void ElencaAppunti() {
    Menu menu{
        .titolo = "Appunti", .voci = LeggiFileRighe(FileStorico(NomeAppunti)).righe, .modo = ModoMenu::Lista};
    if (menu.voci.empty()) return Annuncia("Gli appunti sono vuoti.", Annuncio::Errore);
    ScegliVoceMenu(menu);
}

void MostraTabellaCaratteri() {
    Menu menu{.titolo = "Tabella dei caràtteri", .tipo = TipoElenco::Caratteri};
    // Blanks and control codes are left out, as is 255. The entries run from 33 to 254, so entry
    // 33 is "A", code 65.
    for (int codice = '!'; codice < 255; ++codice) menu.voci.emplace_back(1, codice);
    // Enter tells the details of the character and shows the same menu again; any other way out
    // ends it.
    while (ScegliVoceMenu(menu) == Tasto::Invio)
        MostraMessaggio(DecodificaVoceMenu(menu.voci, menu.scelta, menu.tipo).dettagli, Voce::Messaggi);
}
