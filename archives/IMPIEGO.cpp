/*
 * Keeps the user at work on the loaded archives until they leave. ImpiegoArchivio opens the
 * current archive and hands over to LavoraSugliArchivi, which either goes back into a way of
 * working through Riprendi or shows the menu, then carries out the choice with Esegui. Steps talk
 * to one another through shared flags: RipresaModo asks for a mode to be resumed, ArchivioNuovo
 * asks for data entry, AbbandonaMenu asks to leave. The current slot can change during a step, so
 * Corrente() is asked for again on later passes. Leaving goes through the saving of the current
 * archive first and of the others afterwards.
 */
#include "archives/IMPIEGO.h"

#include "archives/APERTURA.h"
#include "archives/CAMBIO.h"
#include "archives/CAMPI.h"
#include "archives/COPIE.h"
#include "archives/DBASE.h"
#include "archives/ESPORTA.h"
#include "archives/FILEDBF.h"
#include "archives/MANIPOLA.h"
#include "archives/ORDINA.h"
#include "archives/POSIZION.h"
#include "archives/RIDEFIN.h"
#include "archives/SELEZION.h"
#include "archives/STAMPA.h"
#include "archives/STATO.h"
#include "archives/TABELLA.h"
#include "dialogs/AVVISI.h"
#include "dialogs/CODICI.h"
#include "dialogs/DOMANDA.h"
#include "dialogs/SUBFILE.h"
#include "dialogs/SUBMENU.h"
#include "speech/SUBAUDIO.h"
#include "speech/TESTO.h"

namespace {

// The items of ARCHIVIO.MNU.
enum class Scelta {
    // Values are cast from the number of the chosen menu item, so the order here must follow the
    // menu: Consultazione is item 1, Abbandono item 14. The first three are also cast to and from
    // ModoImpiego and must keep the same numbers there.
    Nessuna,
    Consultazione,
    Modifica,
    Immissione,
    Ordinamento,
    Selezione,
    Ristrutturazione,
    Esportazione,
    Manipolazioni,
    Conteggi,
    Stampa,
    Lista,
    GestioneFile,
    Uscita,
    Abbandono,
};
const StatoVoci VociSenzaDati = "aa aa aaaa";

// Built anew before the menu is shown, since a local key may have changed how many archives are
// loaded. The keys that move among loaded archives are listed when there are at least two.
TastiLocali TastiImpiegoArchivio() {
    TastiLocali tasti{{"4: Informazioni " + ArticoloEDocumento("sul"), "5: Ricerca", "6: Ripetizione ricerca",
                       "7: Posizionamento", "9: Informazioni sulla posizione " + ArticoloEDocumento("nel")}};
    if (NumeroCaricati() > 1) {
        tasti.voci.insert(tasti.voci.end(),
                          {"31: Successivo archivio caricato", "21: Precedente archivio caricato",
                           "331: Menù " + ArticoloEDocumento("dei", 2) + " caricati"});
    }
    tasti.voci.insert(tasti.voci.end(), {"231: Caricamento di un altro archivio",
                                         "315: Uso di un altro programma di elaborazione archivi"});
    return tasti;
}

// Refreshed together with the title and keys, because both texts depend on the archives loaded at
// that moment: the file name of the current one, and the singular or plural for those to be
// closed.
void MemorizzaTestiDelMenu() {
    const std::string caricati =
        NumeroCaricati() > 1 ? "gli archivi attualmente caricati" : "l'archivio attualmente caricato";
    MemorizzaTabellaTesti({NomeFileParlato(Corrente().percorso),
                           "Nuovo archivio" + Parte::Dettagli + "Chiude " + caricati +
                               ", e passa a sceglierne un altro da caricare" + Parte::Tasto + "15"});
}

void DiTitolo() {
    ImpostaVoce(Voce::Normale);
    ParlaTesto("Archivio: " + Corrente().titolo + ".");
}

// Keys without a case of their own go to CambiaArchivioCaricato, so a new local key needs a case
// here before the default.
void ServiTastoLocale(CodiceTasto tasto) {
    switch (tasto) {
        case Tasto::F4: return StrutturaArchivio();
        case Tasto::F7: return PosizionaNellArchivio();
        case Tasto::F9:
            return Annuncia("Record:" + TestoNumero(Corrente().posizioneCorrente) + ", su" +
                            TestoNumero(Corrente().numeroRecord));
        case TastoDbase: return PassaAlDbase();
        default: CambiaArchivioCaricato(tasto);
    }
}

// Scelta::Nessuna when another archive has become current.
Scelta MenuArchivio() {
    DiTitolo();
    if (Corrente().numeroRecord == 0) ParlaTesto("Non contiène dati.");
    // The menu starts on the mode last used, whose number is also that of its item.
    MenuFile menu{.nome = "ARCHIVIO", .scelta = static_cast<int>(Corrente().modoImpiego)};
    // A local key can raise RipresaModo or leave no archive open. Either ends the loop, and the
    // Nessuna returned sends LavoraSugliArchivi round again, where Riprendi decides what comes
    // next.
    while (!RipresaModo && ArchivioAperto()) {
        MemorizzaTestiDelMenu();
        menu.titolo = "impiego archivio: " + Corrente().titolo;
        menu.stato = Corrente().numeroRecord == 0 ? VociSenzaDati : "";
        menu.tastiLocali = TastiImpiegoArchivio();
        const CodiceTasto tasto = MenuDaFile(menu);
        if (tasto == Tasto::Esc || AbbandonaMenu) return Scelta::Uscita;
        // Tested after Esc and before Invio: a choice of 0 names no item, and is taken to mean
        // that the menu file is missing.
        if (menu.scelta == 0) {
            Annuncia("Manca il ≡file del menù: ARCHIVIO.", Annuncio::Errore);
            return Scelta::Uscita;
        }
        if (tasto == Tasto::Invio) return static_cast<Scelta>(menu.scelta);
        ServiTastoLocale(tasto);
    }
    return Scelta::Nessuna;
}

// The way of working to go straight back into, if any.
Scelta Riprendi() {
    Slot& slot = Corrente();
    // Both flags are read and cleared in one step, so a request is served once. RipresaModo is
    // cleared even when the new archive takes precedence below.
    const bool ripresa = std::exchange(RipresaModo, false);
    if (std::exchange(ArchivioNuovo, false)) {
        ParlaTesto("Immissiòne dati.");
        return Scelta::Immissione;
    }
    if (!ripresa || AbbandonaMenu) return Scelta::Nessuna;
    // Modes other than entry are resumed without a question, provided there are records to work
    // on; otherwise the menu appears.
    if (slot.modoImpiego != ModoImpiego::Immissione)
        return slot.numeroRecord > 0 ? static_cast<Scelta>(slot.modoImpiego) : Scelta::Nessuna;
    DiTitolo();
    if (Conferma("Vuoi effettuàre un'altra immissiòne?")) return Scelta::Immissione;
    // After a refusal the menu starts on consultation, and a later resumption does not ask about
    // entry again.
    slot.modoImpiego = ModoImpiego::Consultazione;
    return Scelta::Nessuna;
}

void Conteggi() {
    if (ScegliTra("contéggi sull'archìvio: " + Corrente().titolo, {"Conta rècord, con condiziòni su campi"}))
        CondizioniSuCampi(Operazione::Conta);
}

// False for the choices that leave the program.
bool Esegui(Scelta scelta) {
    switch (scelta) {
        case Scelta::Consultazione:
        case Scelta::Modifica:
        case Scelta::Immissione:
            Corrente().modoImpiego = static_cast<ModoImpiego>(scelta);
            ConsultaArchivio();
            break;
        case Scelta::Ordinamento:
        case Scelta::Ristrutturazione:
            scelta == Scelta::Ordinamento ? OrdinaArchivio() : RidefinisciCampi();
            // Reached after a cancelled sort or redefinition too, as neither outcome is looked at.
            Corrente().modoImpiego = ModoImpiego::Consultazione;
            break;
        case Scelta::Selezione: SelezioneRecord(); break;
        case Scelta::Esportazione: EsportaArchivio(); break;
        case Scelta::Manipolazioni: ManipolaArchivio(); break;
        case Scelta::Conteggi: Conteggi(); break;
        case Scelta::Stampa: StampaArchivio(); break;
        case Scelta::Lista: InserisciNellaLista(); break;
        case Scelta::GestioneFile: PassaAlProgramma("ZELDOMAR", CodiceGestioneFile::SuFileDato); break;
        // The flag is raised and the choice then leaves like Uscita, so the caller still settles
        // the changes.
        case Scelta::Abbandono: AbbandonaMenu = true; return false;
        case Scelta::Uscita: return false;
        case Scelta::Nessuna: break;
    }
    return true;
}

// Until the user leaves and the archive's changes are settled, or no archive is open any more.
void LavoraSugliArchivi() {
    while (ArchivioAperto()) {
        Scelta scelta = Riprendi();
        if (scelta == Scelta::Nessuna) scelta = MenuArchivio();
        // Saving is tried after a leaving choice and not otherwise. If it returns false, the loop
        // goes on with the archive still open.
        if (!Esegui(scelta) && SalvaModificheArchivio(SlotCorrente)) return;
    }
}

// False when the user gives up. If no archive is open to stay in, the one in question is opened.
bool SalvaGliAltriArchivi() {
    // Slots count from 1. The current one is skipped because LavoraSugliArchivi has dealt with it
    // already.
    for (int slot = 1; slot <= NumeroCaricati(); ++slot) {
        if (slot == SlotCorrente || SalvaModificheArchivio(slot)) continue;
        // Without this the next round of ImpiegoArchivio would find nothing open and return at
        // once, asking about the same slot again.
        if (!ArchivioAperto()) {
            SlotCorrente = slot;
            ApriArchivioCorrente();
        }
        return false;
    }
    return true;
}

}  // namespace

void ImpiegoArchivio() {
    // An archive that opens with records goes straight into its last mode; an empty one starts
    // from the menu.
    RipresaModo = ApriArchivioCorrente() && Corrente().numeroRecord > 0;
    // Even when this one cannot be opened, the others may have been changed before it was loaded.
    bool lavorato = false;
    do {
        // Sampled before the work, since LavoraSugliArchivi may return with no archive open. One
        // open archive in any round is enough for the state to be written at the end.
        lavorato = lavorato || ArchivioAperto();
        LavoraSugliArchivi();
    } while (!SalvaGliAltriArchivi());
    if (lavorato) ScriviStatoArchivi();
    DimenticaMarcheCaricati();
}
