// A field's history and its exchange with the clipboard.

#include <algorithm>

#include "dialogs/APPUNTI.h"
#include "dialogs/AVVISI.h"
#include "dialogs/CAMPAPER.h"
#include "dialogs/FILESEQ.h"
#include "dialogs/SUBMENU.h"
#include "speech/TESTO.h"

namespace {

// The items of CAMPOAPP.MNU.
enum VoceScambio { CopiaIlCampo = 1, AggiungiIlCampo, Incolla, ElencaAppunti };

// Places run from 0, the oldest line, to the number of lines, which is the typed value. Going up
// from the oldest wraps to the newest line with a signal. The history must not be empty, or righe
// - 1 would wrap round.
std::size_t NuovoPosto(const CampoInCorso::Storico& storico, CodiceTasto codice) {
    const std::size_t righe = storico.righe.size();
    switch (codice) {
        case Tasto::PaginaSopra: return 0;
        case Tasto::PaginaSotto: return righe;
        case Tasto::Sotto: return std::min(storico.posto + 1, righe);
        default:
            if (storico.posto > 0) return storico.posto - 1;
            SegnaleConferma();
            return righe - 1;
    }
}

void IncollaDagliAppunti(CampoInCorso& aperto, int righe) {
    // The count of lines doubles as the choice, so the menu opens on the last and newest note.
    MenuFile appunti{.nome = FileStorico(NomeAppunti), .titolo = "Appunti", .scelta = righe};
    if (MenuDaFile(appunti) != Tasto::Invio || appunti.scelta == 0) return;
    const int posizione = aperto.posizione;
    if (!SostituisciNelValore(aperto, posizione, 0, appunti.riga)) return;
    // Back before the inserted text: "XY" pasted at 2 in "ab" gives "aXYb" with the cursor still
    // on 2.
    VaiAllaPosizione(aperto, posizione);
    DisegnaValore(aperto);
    ParlaValore(aperto);
}

// One character for each item, in the order of VoceScambio; 'a' falls on those with nothing to act
// on. With both sides filled it falls on CopiaIlCampo alone, since AggiungiIlCampo does the same
// work.
StatoVoci StatoDelloScambio(bool campoVuoto, bool appuntiVuoti) {
    if (appuntiVuoti) return " aaa";
    return campoVuoto ? "aa  " : "a   ";
}

}  // namespace

bool ScorriStorico(CampoInCorso& aperto, CodiceTasto codice) {
    Campo& campo = aperto.campo;
    if (campo.storico.empty()) return false;
    if (!aperto.storico) {
        aperto.storico = {LeggiFileRighe(FileStorico(campo.storico)).righe};
        aperto.storico->posto = aperto.storico->righe.size();
    }
    auto& storico = *aperto.storico;
    if (storico.righe.empty()) return false;
    // Set aside whenever the user leaves the typed value. Edits made to a line of the history are
    // not, and the next move drops them.
    if (storico.posto == storico.righe.size()) {
        storico.digitato = campo.valore;
        storico.cambiato = campo.cambiato;
    }

    storico.posto = NuovoPosto(storico, codice);
    const bool digitato = storico.posto == storico.righe.size();
    if (digitato) {
        campo.valore = storico.digitato;
    } else if (!SostituisciNelValore(aperto, 1, Lunghezza(campo.valore), storico.righe[storico.posto])) {
        // The numeric field refused the line, but posto has already moved, so the next key goes on
        // from there.
        return true;
    }
    // SostituisciNelValore marked the field as changed; a recalled line counts as unchanged, and
    // the typed value gets its own mark back.
    campo.cambiato = digitato && storico.cambiato;
    aperto.posizione = 1;
    DisegnaValore(aperto);
    if (digitato && campo.valore.empty()) Annuncia("Campo vuoto", Annuncio::Errore);
    ParlaValore(aperto);
    return true;
}

Uscita ScambiaConAppunti(CampoInCorso& aperto) {
    if (aperto.campo.storico == NomeAppunti) {
        Annuncia(
            "Stai già lavorando nel campo di immissione appunti. Il tasto: Còntrol B, qui non ha effetto. "
            "Per recuperare appunti precedenti, puoi usare il tasto: Sopra.",
            Annuncio::Errore);
        return std::nullopt;
    }
    const int righe = std::ssize(LeggiFileRighe(FileStorico(NomeAppunti)).righe);
    if (aperto.valore.empty() && righe == 0) {
        Annuncia("Questo campo, e gli appunti, sono entrambi vuoti.", Annuncio::Errore);
        return std::nullopt;
    }

    MenuFile scambio{.nome = "CAMPOAPP",
                     .titolo = "scambio dati tra il campo: " + aperto.etichetta + ", e gli appunti",
                     .tastiLocali = aperto.campo.tastiLocali};
    // After the list has been read the menu returns, now on Incolla.
    for (;; scambio.scelta = Incolla) {
        scambio.stato = StatoDelloScambio(aperto.valore.empty(), righe == 0);
        const CodiceTasto esito = MenuDaFile(scambio);
        if (esito == Tasto::Esc) return std::nullopt;
        // A key other than Esc and Invio that ended the menu is handed on to the caller.
        if (esito != Tasto::Invio) return TastoPremuto{esito, scambio.testoTasto};
        if (scambio.scelta != ElencaAppunti) break;
        MenuFile lista{.nome = FileStorico(NomeAppunti), .titolo = "Appunti", .modo = ModoMenu::Lista};
        MenuDaFile(lista);
    }
    if (scambio.scelta == CopiaIlCampo || scambio.scelta == AggiungiIlCampo) CopiaNegliAppunti(aperto.valore);
    if (scambio.scelta == Incolla) IncollaDagliAppunti(aperto, righe);
    return std::nullopt;
}
