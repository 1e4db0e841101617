/*
 * Moves between the loaded archives, whose slots are numbered from 1, and changes their set and
 * order. CambiaArchivioCaricato turns a key into a step to a neighbour, the menu of loaded
 * archives or the loading of another one. Making another archive current first lets RegistraRecord
 * deal with the record in hand, then opens the new slot and goes back if that fails. The marks,
 * one character per slot, lie in a temporary file between calls, so that the step keys can keep to
 * a marked group. Reordering and closing move a slot's files along with its data.
 */
#include "archives/CAMBIO.h"

#include <algorithm>

#include "archives/APERTURA.h"
#include "archives/COPIE.h"
#include "archives/DIALOGHI.h"
#include "archives/FILEDBF.h"
#include "archives/STATO.h"
#include "dialogs/CODICI.h"
#include "dialogs/FILESEQ.h"
#include "dialogs/MENU.h"
#include "speech/SUBAUDIO.h"
#include "speech/TESTO.h"
#include "speech/VOCI.h"

namespace {

constexpr CodiceTasto TastoSposta = Tasto::F5, TastoChiudi = Tasto::F9;
// Whose the copies are goes first, and so is never left naming copies that are no longer whole.
constexpr std::string (*FileDelloSlot[])(int) = {OrigineCopiaSlot, FileOrdineSlot, CopiaArchivioSlot,
                                                 CopiaMemoSlot};

std::string FileMarche() {
    return CartellaTemp + "SELECMF.TMP";
}

// One for each slot. They count only when they set apart a group of two or more.
StatoVoci LeggiMarche() {
    const auto righe = RigheDelFile(FileMarche());
    const StatoVoci marche = AllineaSinistra(righe.empty() ? "" : righe.front(), NumeroCaricati());
    const int marcati = std::ranges::count(marche, StatoVoce::Selezionata);
    // With 4 archives loaded, 2 or 3 marks make a group. A single mark, or all 4, gives blanks,
    // and stepping then visits every slot.
    return marcati >= 2 && marcati < NumeroCaricati() ? marche : Spazi(NumeroCaricati());
}

void RendiCorrenteArchivio(int numero) {
    // If the record cannot be dealt with, the current archive stays current and nothing has been
    // touched yet.
    if (!RegistraRecord()) return;
    const int precedente = SlotCorrente;
    Slot& slot = Caricati[numero];
    const ModoImpiego modo = slot.modoImpiego;
    // A slot not yet used takes over the mode of the archive being left, provided that one has
    // records. The earlier mode is kept in `modo`, to be put back if the opening fails.
    if (slot.DiArchivio() && modo == ModoImpiego::Nessuno && Corrente().numeroRecord > 0)
        slot.modoImpiego = Corrente().modoImpiego;
    // Must come before ApriArchivioCorrente, which works on whatever slot is current.
    SlotCorrente = numero;
    EffettoSonoro(555);
    EffettoSonoro(100 * numero, 2);
    if (ApriArchivioCorrente()) {
        RipresaModo = true;
        ParametroNumerico = CodiceArchivi::Ripresa;
    } else {
        slot.modoImpiego = modo;
        SlotCorrente = precedente;
    }
}

void PassaAlVicino(int passo, const StatoVoci& marche) {
    const int quanti = NumeroCaricati();
    if (quanti < 2) return;
    int numero = SlotCorrente;
    // Without marks one step is enough. With a group the loop goes on to the next marked slot, and
    // it ends because LeggiMarche returns either no marks or at least two.
    do {
        // Wraps round at both ends. With 4 slots, a step of 1 from 4 gives (4-1+1+4)%4+1 = 1, and
        // a step of -1 from 1 gives (1-1-1+4)%4+1 = 4. Adding `quanti` keeps the left side of %
        // from being negative, which would give a negative remainder.
        numero = (numero - 1 + passo + quanti) % quanti + 1;
    } while (Contiene(marche, StatoVoce::Selezionata) && marche[numero - 1] != StatoVoce::Selezionata);
    RendiCorrenteArchivio(numero);
}

void CaricaAltroArchivio() {
    ImpostaVoce(Voce::Normale);
    if (RegistraRecord()) PassaAlProgramma("VOLPENTA", CodiceSelezioneTesti::AltroArchivio);
}

void EliminaFileDelloSlot(int slot) {
    for (const auto nome : FileDelloSlot) machine::files::remove(nome(slot));
}

// The slot's files go with it, and so does being the current one.
void SpostaArchivioCaricato(int da, int a) {
    Caricati[a] = Caricati[da];
    // The files of the target go first: they could stand in the way of the renaming, and where the
    // moved slot has no such file they would pass for its own.
    EliminaFileDelloSlot(a);
    for (const auto nome : FileDelloSlot) machine::files::rename(nome(da), nome(a));
    // The current number follows the archive, even to the spare slot 0 while SpostaNellaLista is
    // at work.
    if (SlotCorrente == da) SlotCorrente = a;
}

void ChiudiArchivioCaricato(int slot) {
    // Has to precede the removal of the files and the shifting of slots, while SlotCorrente still
    // points to this archive.
    if (slot == SlotCorrente) ChiudiArchivio();
    EliminaFileDelloSlot(slot);
    // Closing slot 2 of 4 moves 3 to 2 and 4 to 3, and then drops the last place. Going upwards,
    // each move fills a place that has just been freed.
    for (int n = slot; n < NumeroCaricati(); ++n) SpostaArchivioCaricato(n + 1, n);
    Caricati.pop_back();
    // If the current archive was the one closed, the number now points to the archive that
    // followed it, or to the new last one. It becomes 0 when none is left.
    SlotCorrente = std::min(SlotCorrente, NumeroCaricati());
}

// For each slot its title, and its path as the details.
std::vector<std::string> VociCaricati(const std::string& primaDelPercorso) {
    std::vector<std::string> voci;
    for (int n = 1; n <= NumeroCaricati(); ++n)
        voci.push_back(Caricati[n].titolo + Parte::Dettagli + primaDelPercorso + Caricati[n].percorso);
    return voci;
}

// Returns the place at which the slot now is.
int SpostaNellaLista(int scelto, StatoVoci& marche) {
    std::vector<std::string> titoli;
    for (int n = 1; n <= NumeroCaricati(); ++n) titoli.push_back(Caricati[n].titolo);
    // With two archives there is one other place, so no question is needed: 3 - 1 = 2 and 3 - 2 =
    // 1.
    const int posto = titoli.size() == 2
                          ? 3 - scelto
                          : ScegliPosto("Posto del testo: " + titoli[scelto - 1], titoli, scelto);
    if (posto == 0) return scelto;
    const int passo = posto > scelto ? 1 : -1;
    // Slot 0 is the spare place. Moving 1 to 3 goes 1 to 0, 2 to 1, 3 to 2 and 0 to 3, so no slot
    // is overwritten before it has been moved. The swaps carry the marks along in the same order.
    SpostaArchivioCaricato(scelto, 0);
    for (int n = scelto; n != posto; n += passo) {
        SpostaArchivioCaricato(n + passo, n);
        std::swap(marche[n - 1], marche[n + passo - 1]);
    }
    SpostaArchivioCaricato(0, posto);
    return posto;
}

void ChiudiMarcati(int scelto, StatoVoci& marche) {
    if (!RegistraRecord()) return;
    // With nothing marked, the archive under the cursor is the one to close.
    if (!Contiene(marche, StatoVoce::Selezionata)) marche[scelto - 1] = StatoVoce::Selezionata;
    // The search starts again each time, because closing an archive lowers the numbers of those
    // after it.
    while (const int slot = Posizione(marche, {&StatoVoce::Selezionata, 1})) {
        // Cleared before the question about saving: an archive that stays loaded would otherwise
        // be found again and the loop would not end.
        marche[slot - 1] = StatoVoce::Normale;
        if (!SalvaModificheArchivio(slot)) continue;
        // Keeps one mark per slot, in step with the slot that ChiudiArchivioCaricato removes.
        marche.erase(slot - 1, 1);
        ChiudiArchivioCaricato(slot);
        RipresaModo = true;
    }
    // When the open archive was among those closed, the one that SlotCorrente now points to is
    // opened. With none left nothing is open, and that ends the loop of MenuCaricati.
    if (!ArchivioAperto() && NumeroCaricati() > 0) ApriArchivioCorrente();
}

TastiLocali TastiMenuCaricati() {
    TastiLocali tasti;
    if (NumeroCaricati() > 1) {
        tasti.voci = {
            "5: Spostamento archivio" + Parte::Dettagli + "La posizione " + ArticoloEDocumento("del") +
                ", nell'ordine di successione " + ArticoloEDocumento("dei", 2) +
                " caricati, viene spostata a scèlta",
            "9: Chiusura archivio" + Parte::Dettagli + ArticoloEDocumento("Il") + ", o " +
                ArticoloEDocumento("i", 2) +
                " selezionati, vèngono chiusi e tolti dalla lista dei testi caricati. E' possibile salvare le "
                "eventuali modifiche ai testi che si vògliono chiùdere"};
    }
    tasti.voci.push_back("231: Caricamento di un altro archivio");
    return tasti;
}

// Returns the key that ended it, and in `scelto` the slot that it was on.
CodiceTasto MenuCaricati(StatoVoci& marche, int& scelto) {
    const VoceTemporanea voce{Voce::Normale};
    const ContestoTemporaneo contesto("TXTCARIC");
    while (ArchivioAperto()) {
        Menu menu{.titolo = "archivi caricati",
                  .voci = VociCaricati("≡≡"),
                  .stato = marche,
                  .scelta = scelto,
                  .modo = ModoMenu::Selezione,
                  .tastiLocali = TastiMenuCaricati()};
        const CodiceTasto tasto = ScegliVoceMenu(menu);
        marche = AllineaSinistra(menu.stato, NumeroCaricati());
        scelto = menu.scelta;
        if (tasto == TastoSposta) {
            scelto = SpostaNellaLista(scelto, marche);
        } else if (tasto == TastoChiudi) {
            ChiudiMarcati(scelto, marche);
            // The numbers may have changed with the closing, so the cursor goes to the current
            // archive.
            scelto = SlotCorrente;
        } else {
            return tasto;
        }
    }
    return Tasto::Esc;
}

// "" for the current archive alone; nothing after Esc.
std::optional<StatoVoci> ChiediGruppo() {
    ImpostaVoce(Voce::Normale);
    const std::string degliArchivi = ArticoloEDocumento("dei", 2);
    const std::string inseriti =
        TestoNumero(NumeroCaricati()) + " archivi attualmente caricati, saranno inseriti nella lista " +
        degliArchivi +
        " come gruppo, identificato da un nome unico. Richiamando quel nome dalla lista, sarà "
        "possibile ricaricare tutti ";
    const auto scelta =
        ScegliTra("Inserimento nella lista " + degliArchivi,
                  {"Singolo archivio: " + Corrente().titolo,
                   "Tutti gli archivi caricati, in gruppo" + Parte::Dettagli + "Tutti i" + inseriti +
                       "gli stessi archivi, con un solo comando",
                   "Alcuni degli archivi caricati, in gruppo" + Parte::Dettagli + "Alcùni, a scèlta, tra i" +
                       inseriti + "gli archivi scèlti, con un solo comando"});
    if (!scelta) return std::nullopt;
    // Choice 2 marks every slot; choice 1 repeats the mark 0 times, which gives the empty text
    // that stands for the current archive alone.
    if (scelta != 3) return Ripeti(StatoVoce::Selezionata, scelta == 2 ? NumeroCaricati() : 0);
    ParlaTesto("Scègliere gli archivi da inserire.");
    return ScegliAlcuni("archivi da inserire, in gruppo, nella lista " + degliArchivi, VociCaricati(""));
}

}  // namespace

void CambiaArchivioCaricato(CodiceTasto tasto) {
    if (tasto == TastoCambio::Successivo) PassaAlVicino(1, LeggiMarche());
    if (tasto == TastoCambio::Precedente) PassaAlVicino(-1, LeggiMarche());
    if (tasto == TastoCambio::Elenco) {
        StatoVoci marche = LeggiMarche();
        int scelto = SlotCorrente;
        // The key that closed the menu replaces the one that opened it, so that the loading key,
        // pressed inside the menu, is still obeyed below.
        tasto = MenuCaricati(marche, scelto);
        ScriviInteroFile(FileMarche(), marche + FineRiga);
        // The slot is 0 when the menu ended because all the archives were closed.
        if (tasto == Tasto::Invio && scelto > 0) RendiCorrenteArchivio(scelto);
    }
    if (tasto == TastoCambio::Caricamento) CaricaAltroArchivio();
}

void InserisciNellaLista() {
    // With a single archive loaded there is nothing to ask. The \"*\" put before the marks below
    // tells a group from the single archive, which is passed as an empty text.
    const auto gruppo = NumeroCaricati() > 1 ? ChiediGruppo() : "";
    if (gruppo)
        PassaAlProgramma("VOLPENTA", CodiceSelezioneTesti::InserisciInLista,
                         gruppo->empty() ? "" : "*" + *gruppo);
}

void DimenticaMarcheCaricati() {
    machine::files::remove(FileMarche());
}
