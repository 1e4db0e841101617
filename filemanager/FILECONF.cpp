/*
 * Compares the folders of two sides, tells the differences in a menu and offers the file
 * operations on the files found. ConfrontaDirectory settles the places and the criterion,
 * ConfrontaRisultati handles one pair of folders, and ConfrontaSottocartelle calls it again for
 * the pairs below. They work on the globals Lato, LuogoLato, SelezioneLato and the lists of each
 * side, so places are saved before menus or recursion and put back afterwards. One Confronto
 * passes by reference through the whole descent and remembers which diskette is in a shared drive.
 */
#include "filemanager/FILECONF.h"

#include "dialogs/AVVISI.h"
#include "dialogs/DOMANDA.h"
#include "dialogs/MENU.h"
#include "dialogs/SUBFILE.h"
#include "filemanager/DESTINA.h"
#include "filemanager/GSC.h"
#include "filemanager/OPERFILE.h"
#include "filemanager/SELDISCO.h"
#include "filemanager/SERVCART.h"
#include "filemanager/SUBZELDO.h"
#include "filemanager/VARZELDO.h"
#include "speech/SUBAUDIO.h"
#include "speech/TESTO.h"

namespace {

struct Confronto {
    Criterio criterio = Criterio::Standard;
    bool discesa = false;
    bool unaSolaUnita = false;  // the two diskettes take turns in one drive
    // The starting value fits the end of ScegliSecondoLato, which has just had the second diskette
    // put in.
    int discoInUnita = 2;       // which of them is in it; 0 when a copy may have changed it
};

// With one drive for both sides, the side that is about to be read or written must have its diskette in it.
bool DiscoDelLato(Confronto& confronto, int lato) {
    // The value 0 equals neither side, so after a copy the next call asks for the diskette again.
    if (!confronto.unaSolaUnita || confronto.discoInUnita == lato) return true;
    if (!(lato == 1 ? RimettiDiscoDiOrigine() : CambioDisco())) return false;
    // Recorded only after the change succeeded; after a refusal the old value still tells what was
    // last known.
    confronto.discoInUnita = lato;
    return true;
}

std::string IDueLati() {
    return LatoParlato("", 1) + ", e: " + LatoParlato("", 2);
}

void CancellaSelezioni() {
    SelezioneLato = {};
}

void PartiDalPrimoLato() {
    // Sets Lato to 1 and tests what it was before, so the swap happens only when the user was on
    // side 2.
    if (std::exchange(Lato, 1) == 2) {
        std::swap(LuogoLato[1], LuogoLato[2]);
        std::swap(OrdinamentoLato[1], OrdinamentoLato[2]);
        // The lists go only from 2 to 1, since ScegliSecondoLato chooses the second place anew.
        RiempiElenco(1, Elenco(2));
        RiempiElenco(ElencoCartelle(1), Elenco(ElencoCartelle(2)));
    }
    CancellaSelezioni();
}

std::string CartellaProposta(bool altroDisco) {
    const Luogo& primo = LuogoLato[1];
    // On another diskette an equal path is a different folder, so there it is enough that the
    // folder exists.
    const auto ammessa = [&](const Luogo& luogo) {
        return (altroDisco || luogo != primo) && CartellaEsistente(luogo);
    };
    Luogo luogo = LuogoLato[2];
    if (luogo.cartella.empty()) luogo = LuogoCorrente(luogo.Disco());
    // A second side that equals the first, or no longer exists, falls back to the root of its
    // drive.
    if (luogo == primo || !CartellaEsistente(luogo)) luogo.cartella = Radice;
    // Looks below the second place for the path of the first: with C:\DOC and D:\OLD it proposes
    // D:\OLD\DOC if that exists, else D:\OLD. With C:\DOC on both sides, the second falls to C:\,
    // whose DOC is side 1 again and not admitted, so the root is proposed.
    const Luogo omonima = CartellaIn(luogo, Porzione(primo.cartella, Lunghezza(Radice) + 1));
    return (ammessa(omonima) ? omonima : luogo).cartella;
}

bool ScegliSecondoLato(Confronto& confronto) {
    const char primo = LuogoLato[1].Disco();
    Luogo& secondo = LuogoLato[2];
    ParlaTesto("Confrontare con:");
    // The last argument names the drive of side 1 only when it is A or B, where a second diskette
    // can take the place of the first.
    const auto disco = ScegliDisco(secondo.unita.empty() ? primo : secondo.Disco(), " per il confronto",
                                   primo < 'C' ? primo : '\0');
    if (!disco) return false;
    secondo.unita = disco->unita;
    confronto.unaSolaUnita = disco->nuovoDisco;
    // Must come before the folder is proposed, because CartellaProposta looks for folders on the
    // disk that is in the drive.
    if (disco->nuovoDisco ? !CambioDisco() : VerificaDiscoPronto(disco->unita) == Rimedio::Rinuncia)
        return false;

    secondo.cartella = disco->allaRadice ? Radice : CartellaProposta(disco->nuovoDisco);
    AggiornaElenco();
    for (;;) {
        SceltaCartella scelta{.modo = ModoCartella::SceltaCartella, .elenco = 2, .luogo = secondo};
        const CodiceTasto tasto = MenuCartella(scelta);
        // Stored before the key is tested, so the place reached in the menu stays with side 2 even
        // when the user gives up.
        secondo = scelta.luogo;
        if (tasto != Tasto::Invio) return false;
        // Equal places are refused and the menu opens again, unless two diskettes share the drive:
        // there the same path names two folders.
        if (disco->nuovoDisco || secondo != LuogoLato[1]) return true;
        SegnaleErrore();
        MostraMessaggio("Non ha senso confrontàre una " + ParolaCartella() + " con sé stessa", Voce::Normale);
    }
}

bool ScegliCriterio(Confronto& confronto) {
    const std::string cartelle = ParolaCartella(true);
    ParlaTesto("Critèrio di confronto:");
    const auto voce =
        ScegliTra("Criterio di confronto tra le " + cartelle + ": " + IDueLati(),
                  {"Stàndard" + Parte::Dettagli + "Indivìdua i ≡file che, essendo presenti in una " +
                       ParolaCartella() + ", nell'altra: o non sono presenti, oppure lo sono ma più vecchi",
                   "≡File comuni" + Parte::Dettagli +
                       "Confronta soltanto i ≡file che esistono, con lo stesso nome, in entrambe le " +
                       cartelle + ". Individua quelli che sono più recenti dei corrispondenti",
                   "≡File non comuni" + Parte::Dettagli +
                       "Indivìdua soltanto i ≡file che esistono in una soltanto delle due " + cartelle +
                       " a confronto, ma non esistono anche nell' altra"});
    if (!voce) return false;
    // The cast rests on Criterio having the order of these entries and starting at 1. A new entry
    // has to go into both at the same position.
    confronto.criterio = static_cast<Criterio>(*voce);
    // The descent is offered only with Standard and when at least one side has subfolders;
    // otherwise discesa stays false.
    if (confronto.criterio != Criterio::Standard || NumCartelleLato(1) + NumCartelleLato(2) == 0) return true;
    Domanda domanda{.testo = "Confrontare anche le sotto" + cartelle, .conEsc = true};
    if (FaiDomanda(domanda) == Tasto::Esc) return false;
    confronto.discesa = domanda.risposta == Risposta::Si;
    return true;
}

bool AnnunciaLatiSenzaFile() {
    const bool primo = NumVociLato(1) == 0, secondo = NumVociLato(2) == 0;
    if (primo && secondo)
        MostraMessaggio("Entrambe le " + ParolaCartella(true) + ": " + IDueLati() +
                        ", non contengono nessun ≡file.");
    else if (primo || secondo)
        MostraMessaggio("La " + ParolaCartella() + ": " + LatoParlato("", primo ? 1 : 2) +
                        ", non contiene nessun ≡file.");
    // True as soon as one side is empty, which is enough for ConfrontaDirectory to end a
    // comparison of common files, as there can be none.
    return primo || secondo;
}

std::string FraseNumeroPresenti(int n, bool cartelle) {
    const std::string verbo = n == 1 ? " è presente" : " sono presenti";
    const std::string quanti = n != 1 ? TestoNumero(n) : cartelle ? " una" : " un";
    const std::string cosa = !cartelle ? " ≡file" : n == 1 ? " sottodirettrice" : " sottodirettrici";
    // The verb serves twice: one file gives " è presente: un ≡file, che non è presente ", to which
    // the caller adds the other side.
    return verbo + ":" + quanti + cosa + ", che non" + verbo + " ";
}

std::string FraseNumeroRecenti(int n) {
    return n == 1 ? " un ≡file è più recente del suo corrispondente "
                  : TestoNumero(n) + " ≡file sono più recenti dei corrispondenti ";
}

std::vector<std::string> FrasiDelResoconto(const EsitoConfronto& file, const EsitoConfronto& cartelle) {
    const std::string soggetto = "Le " + ParolaCartella(true) + ": " + IDueLati() + ", ";
    std::vector<std::string> frasi;
    // A count of zero adds no phrase, so an empty frasi means no difference so far. 3 - lato is
    // the other side: 1 gives 2, 2 gives 1.
    const auto aggiungi = [&](int lato, int quanti, const std::string& frase) {
        if (quanti > 0)
            frasi.push_back(LatoParlato("In", lato) + "," + frase + LatoParlato("in", 3 - lato) + ".");
    };
    for (const int lato : {1, 2}) {
        const Differenze& differenze = lato == 1 ? file.primo : file.secondo;
        aggiungi(lato, differenze.soli, FraseNumeroPresenti(differenze.soli, false));
        aggiungi(lato, differenze.recenti, FraseNumeroRecenti(differenze.recenti));
    }
    // Everything on both sides must be unmatched. Without a descent the folder counts are 0, so
    // this is then said only when neither side has subfolders.
    if (!frasi.empty() && file.primo.soli == NumVociLato(1) && cartelle.primo.soli == NumCartelleLato(1) &&
        file.secondo.soli == NumVociLato(2) && cartelle.secondo.soli == NumCartelleLato(2))
        return {soggetto + "hanno contenuti completamente diversi."};
    if (cartelle.primo.soli + cartelle.secondo.soli == 0)
        return frasi.empty() ? std::vector{soggetto + "appaiono uguali."} : frasi;

    // Reached only with unmatched folders, hence with a descent and the Standard criterion. The
    // phrase is used when no file differs, so both sides have the same names and the count of side
    // 1 is enough.
    const std::string stessiFile =
        NumVociLato(1) > 0 ? "contengono gli stessi ≡file" : "non contengono ≡file";
    frasi.push_back(frasi.empty() ? soggetto + stessiFile + ", ma" : "Inoltre: ");
    aggiungi(1, cartelle.primo.soli, FraseNumeroPresenti(cartelle.primo.soli, true));
    aggiungi(2, cartelle.secondo.soli, FraseNumeroPresenti(cartelle.secondo.soli, true));
    return frasi;
}

// Declared ahead because this function and the next one call each other.
bool ConfrontaRisultati(Confronto& confronto);

// `sole` marks the folders that side 2 lacks. False when the whole comparison must end.
bool ConfrontaSottocartelle(Confronto& confronto, const std::vector<std::string>& nomi,
                            std::string_view sole) {
    // Keeps the places of the two sides and restores them on every way out, since the loop moves
    // both sides into the subfolders.
    const ValoreTemporaneo ritorno(LuogoLato, LuogoLato);
    // Copies, because LuogoLato changes during the loop while each branch has to start from the
    // same two folders.
    const Luogo primo = LuogoLato[1], secondo = LuogoLato[2];
    // Goes over the subfolders of side 1; those found only on side 2 appear in the report but are
    // not entered.
    for (std::size_t i = 0; i < nomi.size() && !AbbandonaMenu; ++i) {
        const Luogo ramo = CartellaIn(primo, nomi[i]), altro = CartellaIn(secondo, nomi[i]);
        // nomi and sole share their positions, since both follow folder list 1 as ConfrontaElenchi
        // sorted it.
        const bool manca = sole[i] == StatoVoce::Selezionata;
        if (manca && !Conferma("Creare la " + ParolaCartella() + ": " + PercorsoParlato("", altro.Intero())))
            continue;
        // Side 2 first, so that the diskette of side 1 stays in the drive for the operations on its files.
        if (!DiscoDelLato(confronto, 2)) return false;
        // A folder that cannot be created skips this branch only, while a refused diskette ends
        // the whole comparison.
        if (manca && !CreaCartellaConAvvisi(altro.Intero(), ramo.Intero())) continue;
        const bool concluso = ImpostaLato(altro, 2) && DiscoDelLato(confronto, 1) && ImpostaLato(ramo, 1) &&
                              ConfrontaRisultati(confronto);
        // The lists are now those of folders that the sides are about to leave.
        CancellaSelezioni();
        if (!concluso) return false;
    }
    return true;
}

// False when the lists could not be compared.
bool ConfrontaRisultati(Confronto& confronto) {
    const auto file = ConfrontaElenchi(1, 2, confronto.criterio);
    if (!file) return false;
    // Subfolders are matched by name alone, so NonComuni is used whatever the criterion for the
    // files. Without a descent the empty result counts no folders.
    const auto cartelle = confronto.discesa
                              ? ConfrontaElenchi(ElencoCartelle(1), ElencoCartelle(2), Criterio::NonComuni)
                              : EsitoConfronto{};
    if (!cartelle) return false;
    Menu resoconto{.titolo = "Esito contronto tra: " + IDueLati(),
                   .voci = FrasiDelResoconto(*file, *cartelle),
                   .modo = ModoMenu::Lista};
    ScegliVoceMenu(resoconto);

    // The operations menu may change sides, places and lists.
    const auto luoghi = LuogoLato;
    // The names are copied now, because the operations menu and the descent replace the lists they
    // come from.
    std::vector<std::string> nomi;
    for (int n = 1; n <= NumCartelleLato(1); ++n) nomi.push_back(NomeVoceElenco(ElencoCartelle(1), n));
    // Indexed by side, so place 0 stays empty. The marks turn the differing files into the
    // selection that the operations menu works on.
    SelezioneLato = {"", file->primo.segni, file->secondo.segni};
    // Cleared first, so that the test at the end sees only an interruption from the operations.
    Interrotto = false;
    if (!FileSelezionati().empty()) {
        if (!DiscoDelLato(confronto, 1)) return false;
        MenuOperazioniFile();
        // A copy to the other diskette ends with that one in the drive.
        confronto.discoInUnita = 0;
    }
    Lato = 1;
    // Must be tested before the places are restored, or a move made in the menu would go unseen
    // and the marks would apply to the list of another folder.
    if (LuogoLato != luoghi) CancellaSelezioni();
    LuogoLato = luoghi;
    // An interruption gives up the folders below this pair but still returns true, so a calling
    // loop can go on with its next branch.
    return !confronto.discesa || Interrotto || ConfrontaSottocartelle(confronto, nomi, cartelle->primo.segni);
}

// Mark and counter change together, so the sum of soli and recenti equals the number of marked
// entries.
void Segna(Differenze& differenze, int Differenze::*conto, std::size_t posto) {
    differenze.segni[posto] = StatoVoce::Selezionata;
    ++(differenze.*conto);
}

}  // namespace

std::optional<EsitoConfronto> ConfrontaElenchi(int primo, int secondo, Criterio criterio) {
    if (!OrdinaElenco(primo, Ordinamento::Nome) || !OrdinaElenco(secondo, Ordinamento::Nome))
        return std::nullopt;
    const auto &a = Elenco(primo), &b = Elenco(secondo);
    // One blank for each entry: position i of segni belongs to entry i of the sorted list.
    EsitoConfronto esito{{.segni = Spazi(ContaVoci(primo))}, {.segni = Spazi(ContaVoci(secondo))}};
    // One pass over both lists, which must be in the order that compare gives, or equal names
    // could miss each other. With A, C against B, C: A is alone in the first, B alone in the
    // second, then the two C meet and their age is compared.
    for (std::size_t i = 0, j = 0; i < a.size() || j < b.size();) {
        // When one list is used up, the rest of the other counts as unmatched.
        const int ordine = j == b.size() ? -1 : i == a.size() ? 1 : a[i].nome.compare(b[j].nome);
        if (ordine < 0 && criterio != Criterio::Comuni) Segna(esito.primo, &Differenze::soli, i);
        if (ordine > 0 && criterio != Criterio::Comuni) Segna(esito.secondo, &Differenze::soli, j);
        if (ordine == 0 && criterio != Criterio::NonComuni) {
            if (PiuRecente(a[i], b[j])) Segna(esito.primo, &Differenze::recenti, i);
            if (PiuRecente(b[j], a[i])) Segna(esito.secondo, &Differenze::recenti, j);
        }
        // Equal names advance both positions, so each entry is matched once at most.
        if (ordine <= 0) ++i;
        if (ordine >= 0) ++j;
    }
    return esito;
}

void ConfrontaDirectory() {
    PartiDalPrimoLato();
    Confronto confronto;
    // The menu of the second folder can change the first one too.
    if (!ScegliSecondoLato(confronto) || (!confronto.unaSolaUnita && !ImpostaLato(LuogoLato[1], 1))) return;
    ModoPannelli = Pannelli::Due;
    // The criterion is asked after the second side is set, because the question about subfolders
    // depends on the counts of both.
    if (!ScegliCriterio(confronto) || (confronto.criterio == Criterio::Comuni && AnnunciaLatiSenzaFile()))
        return;
    ConfrontaRisultati(confronto);
    // The diskette left in the drive may be the second one, without the folder of side 1; its root
    // then takes that place.
    if (confronto.unaSolaUnita && !CartellaEsistente(LuogoLato[1])) LuogoLato[1].cartella = Radice;
}
