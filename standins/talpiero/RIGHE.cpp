/*
 * Loads a text as lines, lets the user change them from a menu and writes the whole text back once
 * that is confirmed. ModificaRighe keeps the original lines beside a working copy, which MenuRighe
 * alters in place until Esc, with ChiediRiga and AggiungiRighe supplying what is typed. Nothing
 * reaches the file while the menu is open.
 */
#include "standins/talpiero/RIGHE.h"

#include "dialogs/AVVISI.h"
#include "dialogs/DOMANDA.h"
#include "dialogs/FILESEQ.h"
#include "dialogs/MENU.h"
#include "dialogs/SUBCAMPO.h"
#include "dialogs/SUBFILE.h"
#include "speech/SUBAUDIO.h"
#include "speech/TESTO.h"

namespace {

using Righe = std::vector<std::string>;

constexpr CodiceTasto TastoInserisci = Tasto::F5, TastoCancella = Tasto::F9;

// Nothing after Esc.
std::optional<std::string> ChiediRiga(int numero, const std::string& riga) {
    // A cursor of 0 would cost the line its trailing blanks.
    Campo campo{
        .definizione = DefinizioneCampo(0, "X", "Riga " + Cifre(numero)), .valore = riga, .cursore = 1};
    if (ImmettiCampo(campo) != Tasto::Invio) return std::nullopt;
    return campo.valore;
}

// Returns the number of the last line added, or of the one before.
int AggiungiRighe(Righe& righe) {
    ParlaTesto("Invìo conclude ogni riga. Una riga vuota conclude il testo.");
    while (true) {
        const auto riga = ChiediRiga(std::ssize(righe) + 1, "");
        // The empty line that ends the input is not stored. A blank line inside the text comes
        // from F5 or from emptying an existing line.
        if (!riga || riga->empty()) return std::ssize(righe);
        righe.push_back(*riga);
    }
}

void MenuRighe(Righe& righe, const std::string& titolo) {
    // Two entries follow the lines in the menu, so the count plus 2 is the last one: after three
    // typed lines the menu starts on entry 5.
    int scelta = righe.empty() ? AggiungiRighe(righe) + 2 : 1;
    while (true) {
        Menu menu{.titolo = "righe di: " + titolo,
                  .scelta = scelta,
                  .tastiLocali = {{"5: Inserisce una riga prima di questa", "9: Cancella la riga"}}};
        for (const auto& riga : righe) menu.voci.push_back(Rifila(riga).empty() ? "Riga vuota" : riga);
        menu.voci.insert(menu.voci.end(),
                         {"Aggiùngere righe in fondo", "Fine delle modìfiche" + Parte::Tasto + "15"});
        const CodiceTasto esito = ScegliVoceMenu(menu);
        if (esito == Tasto::Esc) return;

        scelta = menu.scelta;
        if (scelta > std::ssize(righe)) {
            if (esito != TastoCancella) scelta = AggiungiRighe(righe) + 2;
        } else if (esito == TastoInserisci) {
            if (const auto riga = ChiediRiga(scelta, "")) righe.insert(righe.begin() + scelta - 1, *riga);
        } else if (esito == TastoCancella) {
            // The same number now stands for the line that followed or, if the last was deleted,
            // for the entry that adds lines.
            righe.erase(righe.begin() + scelta - 1);
            Annuncia("Riga cancellata.");
        } else if (const auto riga = ChiediRiga(scelta, righe[scelta - 1])) {
            righe[scelta - 1] = *riga;
        }
    }
}

}  // namespace

void ModificaRighe(const std::string& percorso, const std::string& titolo) {
    const std::int64_t dimensione = DimensioneFile(percorso);
    // Better to know now than once the text has been typed.
    if (dimensione == ErroreDos::PercorsoNonTrovato) return AnnunciaFileNonScritto(percorso);
    // Line by line is a way of editing a short text only.
    constexpr std::int64_t MassimaDimensione = 8 << 20;
    // A size of zero or less starts an empty text. A file that is too large gets the same refusal
    // as one that cannot be read.
    const auto letto = dimensione > MassimaDimensione ? std::nullopt
                       : dimensione > 0               ? LeggiInteroFile(percorso)
                                                      : "";
    if (!letto || Contiene(*letto, '\0')) {
        return Annuncia("Il ≡file: ≡≡" + percorso + "≡, non è un testo che si possa modificare.",
                        Annuncio::Errore);
    }
    // A text that came from the host keeps its own line ends.
    const std::string aCapo = Contiene(*letto, '\n') && !Contiene(*letto, FineRiga) ? "\n" : FineRiga;
    const Righe originali = RigheDelTesto(Sostituisci(*letto, aCapo, FineRiga));

    Righe righe = originali;
    while (true) {
        MenuRighe(righe, titolo);
        // The contents are compared, so changes that cancel out end without a question.
        if (righe == originali || !Conferma("Vuoi salvare le modìfiche")) return;
        const std::string testo = Sostituisci(TestoDelleRighe(righe), FineRiga, aCapo);
        if (ScriviInteroFile(percorso, testo, FileDiLavoro::Cura::SuDisco)) return Annuncia("Testo salvato.");
        // After a failed write righe still holds the changes, and the loop reopens the menu on
        // them.
        AbbandonaMenu = false;
        AnnunciaFileNonScritto(percorso);
    }
}
