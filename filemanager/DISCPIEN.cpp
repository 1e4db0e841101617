/*
 * Talks with the user when the copy engine runs out of room or meets a disk without the
 * destination folder. ChiediAltroDisco reports the tally and waits for a replacement;
 * PreparaNuovoDisco then checks a disk and its folder, and may change the caller's destination to
 * the root. Both keep asking until the user gives a final answer.
 */
#include "filemanager/DISCPIEN.h"

#include "dialogs/AVVISI.h"
#include "dialogs/MENU.h"
#include "dialogs/SHELL.h"
#include "dialogs/SUBFILE.h"
#include "filemanager/CONFLITT.h"
#include "filemanager/GSC.h"
#include "filemanager/MESSAGGI.h"
#include "filemanager/SERVCART.h"
#include "speech/SUBAUDIO.h"
#include "speech/TESTO.h"

namespace {

const std::string ComeInterrompere = "\rEsc, per interròmpere.";

// The values are the positions of the answers in ChiediRimedio, counted from 1, and the menu
// result is cast to them: a change in one order needs the same change in the other.
enum class SenzaCartella { Crea = 1, InRadice, AltroDisco };

// The sentence is spoken first and then serves as the title of the menu. No value means that no
// answer was chosen.
std::optional<int> ChiediRimedio(const Luogo& luogo, const std::string& operazione) {
    const std::string cartella = ParolaCartella();
    const std::string assente = "Nel disco: " + luogo.unita + " non esiste la " + cartella + ": " +
                                PercorsoParlato("", luogo.cartella) + ".";
    SegnaleErrore();
    ParlaTesto(assente);
    return ScegliTra(
        assente, {"Creare la " + cartella + ": " + PercorsoParlato("", luogo.Intero()) + ", e continuare " +
                      operazione,
                  "Proseguìre " + operazione + " nella " + cartella + " radice del disco: " + luogo.unita,
                  "Sostituìre il disco nell'unità: " + luogo.unita});
}

bool AttendiDisco(const std::string& unita, const std::string& operazione) {
    const std::string invito = "Introdùrre un disco nell'unità: " + unita +
                               " e prèmere un tasto per continuàre " + operazione + "." + ComeInterrompere;
    CodiceTasto tasto;
    // F1 and F2 do not count as the awaited key, so the invitation is given again.
    do tasto = MostraMessaggio(invito, Voce::Corrente, Attesa::Tasto);
    while (tasto == Tasto::F1 || tasto == Tasto::F2);
    return tasto != Tasto::Esc;
}

}  // namespace

bool ChiediAltroDisco(const DiscoPieno& pieno) {
    const ParoleCopia parole = ParoleDi(pieno.sposta);
    Luogo radice{{pieno.unita}, Radice};
    const std::string bilancio =
        "Disco: " + radice.unita + ", pieno. " + parole.Bilancio(pieno.fatti, pieno.conta) + "\r";
    SegnaleErrore();
    // A fixed disk cannot be replaced, so the tally is given and the run ends here.
    if (!UnitaRimovibile(pieno.unita)) {
        MostraMessaggio(bilancio + "Non è possìbile completàre " + parole.ConArticolo() + ".");
        return false;
    }

    const std::string invito = bilancio + "Introdurre un altro disco nell'unità: " + radice.unita +
                               ", e premere un tasto per continuare " + parole.ConArticolo() + "." +
                               ComeInterrompere;
    const TastiLocali tasti{{"Interruzione " + parole.nome + Parte::Tasto + Cifre(Tasto::Esc),
                             "Controllo contenuto del disco introdotto" + Parte::Tasto + Cifre(Tasto::F5),
                             "Svuotamento del disco introdotto" + Parte::Tasto + Cifre(Tasto::F9)}};
    // F5 and F9, with or without Shift, only do their service and come back to the same message,
    // so the user can inspect a disk, empty it and then go on. Any other key except Esc is taken
    // to mean that the disk is in; nothing is checked here.
    for (;;) {
        switch (MessaggioConTasti(invito, parole.titolo + " ≡file in corso", tasti)) {
            case Tasto::Esc: return false;
            case Tasto::F5:
            case Tasto::Maiuscolo(Tasto::F5):
                EseguiProgrammaFiglio("SCARMELO", CodiceServiziDisco::EsameDisco, radice.unita);
                break;
            case Tasto::F9:
            // The place is the root, so this works on the whole disk introduced.
            case Tasto::Maiuscolo(Tasto::F9): SvuotaOEliminaCartella(Sgombero::Svuota, radice); break;
            default: return true;
        }
    }
}

bool PreparaNuovoDisco(bool sposta, Luogo& destinazione) {
    const std::string operazione = ParoleDi(sposta).ConArticolo();
    // Each round starts again from the readiness check, because the disk may have been changed
    // since the last one. Giving up at that check ends the loop with false.
    while (VerificaDiscoPronto(destinazione.Disco()) != Rimedio::Rinuncia) {
        if (CartellaEsistente(destinazione)) return true;
        const auto rimedio = ChiediRimedio(destinazione, operazione);
        if (!rimedio) return !AbbandonaMenu;
        switch (static_cast<SenzaCartella>(*rimedio)) {
            case SenzaCartella::Crea: return CreaCartellaConAvvisi(destinazione.Intero());
            // The destination belongs to the caller, so the files that follow go to the root too.
            case SenzaCartella::InRadice: destinazione.cartella = Radice; return true;
            case SenzaCartella::AltroDisco:
                // After the wait, control leaves the switch and the loop examines the new disk,
                // which may lack the folder as well.
                if (!AttendiDisco(destinazione.unita, operazione)) return false;
        }
    }
    return false;
}
