/*
 * Runs the menu of operations on the folders selected on the current side. Each turn takes a fresh
 * view of the selection, announces it, lets the user choose an entry and carries it out, until an
 * operation answers Termina. The selection string outlives the turns and is shared by reference,
 * so folders hidden by a deletion or chosen anew in the list are seen by the next turn. The four
 * kinds of copy and move share one path, which differs only in the Trasferimento it is given.
 */
#include "filemanager/OPERCART.h"

#include "dialogs/AVVISI.h"
#include "dialogs/DOMANDA.h"
#include "dialogs/MENU.h"
#include "dialogs/SUBCAMPO.h"
#include "dialogs/SUBFILE.h"
#include "filemanager/CANCELLA.h"
#include "filemanager/DESTINA.h"
#include "filemanager/MENUELEN.h"
#include "filemanager/NOMIFILE.h"
#include "filemanager/OPERFILE.h"
#include "filemanager/SERVCART.h"
#include "filemanager/SUBZELDO.h"
#include "filemanager/VARZELDO.h"
#include "filemanager/ZIP.h"
#include "speech/SUBAUDIO.h"
#include "speech/TESTO.h"

namespace {

// The values are positions in the menu, since the chosen number is cast straight to this type.
// They must keep step with VociMenu and with the state strings in ScegliOperazione; number 3 is
// left out because the third entry is empty.
enum class VoceCartelle {
    Copia = 1,
    Sposta,
    Cancella = 4,
    CopiaInUnica,
    SpostaInUnica,
    Comprimi,
    Elenca,
    ModificaSelezione,
    Abbandona
};

// The selected folders, as they are at one start of the menu.
struct Cartelle {
    // A reference to the string held by MenuOperazioniDirectory: it can be written even through a
    // const Cartelle, and the changes last beyond this object.
    StatoVoci& selezione;
    // The order of these members matters, because each initializer uses the ones above it: the
    // list gives the entries, their count gives `una`, and that decides the name. They are not
    // refreshed if the list or the selection changes later.
    const int elenco = ElencoCartelle(Lato);
    const std::vector<int> voci = VociSelezionate(elenco, selezione);
    const bool una = voci.size() == 1;
    const std::string nome = una ? NomeVoceElenco(elenco, voci.front()) : "";
    // Filled at the first request and kept for this turn of the menu; the next turn builds a new
    // object and counts again.
    std::optional<std::int64_t> byte;

    // A single selected entry with an empty name stands for the whole disk.
    bool InteroDisco() const { return una && nome.empty(); }
    Luogo Cartella(int n) const { return CartellaIn(LuogoLato[Lato], NomeVoceElenco(elenco, n)); }
    // " sottocartèlla: X" after an article, or the count and the plural.
    std::string Quali() const {
        return una ? " sotto" + ParolaCartella() + ": ≡≡" + nome + "≡"
                   : TestoNumero(voci.size()) + " sotto" + ParolaCartella(true);
    }
    void ContaByte() {
        // The count is made once, but ByteTotali is set at every call, as the global may have
        // changed in between.
        if (!byte) byte = ContaByteSelezionati(elenco, selezione);
        ByteTotali = *byte;
    }
};

// Says what is selected, and gives the title of the menu.
std::string AnnunciaSelezionate(const Cartelle& cartelle) {
    if (cartelle.InteroDisco()) {
        ParlaTesto("Selezionato il disco: " + LuogoLato[Lato].unita);
        return "operazione sul disco: " + LuogoLato[Lato].unita;
    }
    const std::string quali = cartelle.Quali() + (cartelle.una ? ", " : " ") + LatoParlato("di");
    ParlaTesto((cartelle.una ? "Selezionata la" : "Selezionate") + quali + ".");
    return (cartelle.una ? "operazione sulla" : "operazione su") + quali;
}

std::vector<std::string> VociMenu() {
    const std::string& dettagli = Parte::Dettagli;
    const std::string cartella = ParolaCartella(), sotto = "sotto" + ParolaCartella(true);
    const std::string conContenuto =
        " le " + sotto + " selezionate e tutto ciò che contengono, ossia i ≡file e le eventuali " + sotto;
    const std::string conStruttura =
        ", riproducèndone la stessa struttura, nella destinazione che sarà scèlta";
    const std::string tuttiIFile = " tutti i ≡file contenuti nelle " + sotto + " selezionate,";
    const std::string inUnica = "e nelle eventuali loro " + sotto + ", in una stessa " + cartella +
                                " di destinazione, da scègliersi.";
    const std::string senzaStruttura = ", la struttura delle " + sotto + " non sarà riprodotta";
    // Ten entries, in the order of VoceCartelle. The empty third one holds its place, so that
    // Cancellare stays number 4.
    return {"Copiare" + dettagli + "Còpia" + conContenuto + conStruttura,
            "Spostare" + dettagli + "Sposta" + conContenuto + conStruttura,
            "",
            "Cancellare" + dettagli + "Elimina" + conContenuto,
            "Copiare ≡file su " + cartella + " unica" + dettagli + "Còpia" + tuttiIFile + inUnica +
                " Saranno copiati solo i ≡file" + senzaStruttura,
            "Spostare ≡file su " + cartella + " unica" + dettagli + "Sposta" + tuttiIFile + " " + inUnica +
                " Saranno spostati solo i ≡file ed eliminate le " + sotto + senzaStruttura,
            "Comprìmere" + dettagli + "Còpia tutto su un ≡file compresso, che occuperà su disco meno spazio",
            "Elencare" + dettagli + "Lettura dei nomi delle " + sotto +
                " selezionate, e successivo ritorno a questo menù",
            "Modificare selezione" + dettagli + "Accesso al menù delle " + sotto + " " + LatoParlato("di") +
                ", per selezionarne altre o deselezionarne alcune, e successivo ritorno a questo menù",
            "Abbandonare" + dettagli +
                "Ritorno alla scèlta ≡file, senza nessuna azione sui ≡file selezionati" + Parte::Tasto +
                Cifre(Tasto::Esc)};
}

VoceCartelle ScegliOperazione(Cartelle& cartelle, VoceCartelle voce) {
    // The state has one character for each of the ten entries. With nothing selected the "a" marks
    // entries 1 to 8, leaving only the change of selection and the way out; with one folder it
    // marks 3 and 8, the listing; with several, only the empty 3.
    Menu menu{.titolo = AnnunciaSelezionate(cartelle),
              .voci = VociMenu(),
              .stato = cartelle.voci.empty() ? "aaaaaaaa  "
                       : cartelle.una        ? "  a    a  "
                                             : "  a       ",
              .scelta = static_cast<int>(voce),
              .tastiLocali = {{"5: ≡Byte totali selezionati"}}};
    // F5 counts and announces the bytes, then the menu opens again; keys other than Esc and Invio
    // just reopen it. Esc gives Abbandona whatever entry is current.
    for (;;) {
        menu.larghezza = 0;
        const CodiceTasto tasto = ScegliVoceMenu(menu);
        if (tasto == Tasto::Esc) return VoceCartelle::Abbandona;
        if (tasto == Tasto::Invio) return static_cast<VoceCartelle>(menu.scelta);
        if (tasto != Tasto::F5) continue;
        cartelle.ContaByte();
        AnnunciaByteTotali();
    }
}

void AnnunciaCopiaSuSeStessa() {
    Annuncia("Errore. Non si può copiare la " + ParolaCartella() + " su sé stessa.", Annuncio::Errore);
}

// The name of a copy that stays beside its original; nothing after Esc.
std::optional<std::string> ChiediNomeCopia(const Cartelle& cartelle) {
    const std::string etichetta = "Nome della " + ParolaCartella() + " di destinazione" + Parte::Dettagli +
                                  "della còpia " + LatoParlato("di") + ".";
    // The error is announced in the step of the loop, so it is heard only after a refused name,
    // which is then offered again in the field.
    for (std::string nome;; AnnunciaCopiaSuSeStessa()) {
        Campo campo{
            .definizione = DefinizioneCampo(12, "F", etichetta), .valore = nome, .storico = "DIRDEST"};
        if (ImmettiCampo(campo) == Tasto::Esc) return std::nullopt;
        // Passing through the fixed form cuts the name before it is compared: "DOCUMENTI.TX"
        // becomes "DOCUMENT.TX".
        nome = NomeDaFormatoFisso(NomeInFormatoFisso(campo.valore));
        if (nome != cartelle.nome) return nome;
    }
}

// By what the folders are, since two drive letters may lead to the same one.
bool Contenuta(Luogo luogo, const Luogo& cartella) {
    // Climbs from the place towards the root and compares at each level. For C:\A\B\C against
    // C:\A\B the first comparison fails and the second succeeds. The root itself is compared
    // before the climb stops.
    for (;; luogo.cartella = CartellaSuperiore(luogo.cartella)) {
        if (luogo == cartella || machine::files::sameFile(luogo.Intero(), cartella.Intero())) return true;
        if (luogo.InRadice()) return false;
    }
}

// Asks for a new name where one is needed. False when the copy is not to be made.
bool VerificaDestinazione(const Cartelle& cartelle, Trasferimento& trasferimento) {
    const Luogo& destinazione = LuogoLato[AltroLato()];
    // One folder copied to where it already is needs another name, and this holds for the
    // single-folder modes too, so it comes before their early return.
    if (destinazione == LuogoLato[Lato] && cartelle.una) {
        const auto nome = ChiediNomeCopia(cartelle);
        if (!nome) return false;
        trasferimento.nuovoNome = *nome;
    }
    if (trasferimento.inCartellaUnica) return true;
    // Several folders cannot share one new name, so here the copy is refused instead of asking.
    if (destinazione == LuogoLato[Lato] && !cartelle.una) {
        Annuncia("Errore. Non si pòssono copiare le " + ParolaCartella(true) + " su sé stesse.",
                 Annuncio::Errore);
        return false;
    }
    // No copy may land inside its own original, or the copy would be walking a tree that it is
    // adding to. Copying C:\A into C:\A\B would make C:\A\B\A, and the climb from there meets
    // C:\A. One such folder refuses the whole operation.
    for (const int n : cartelle.voci) {
        const std::string& nuovo = trasferimento.nuovoNome;
        const Luogo copia =
            CartellaIn(destinazione, nuovo.empty() ? NomeVoceElenco(cartelle.elenco, n) : nuovo);
        if (!Contenuta(copia, cartelle.Cartella(n))) continue;
        AnnunciaCopiaSuSeStessa();
        return false;
    }
    return true;
}

Seguito CopiaCartelle(Cartelle& cartelle, Trasferimento trasferimento) {
    const bool sposta = trasferimento.sposta;
    const auto arrivo = ScegliDestinazione(false, sposta ? "dello spostamento" : "della còpia");
    // The check is skipped for a new disk. Giving up and a refused destination both lead back to
    // the menu.
    if (!arrivo || (!arrivo->nuovoDisco && !VerificaDestinazione(cartelle, trasferimento)))
        return Seguito::Ricomincia;
    ModoPannelli = Pannelli::Due;
    // The copy counts the bytes in the same walk that finds its files.
    const auto copia = [&](Luogo& destinazione) {
        CopiaDirectorySelezionate(trasferimento, LuogoLato[Lato], cartelle.elenco, cartelle.selezione,
                                  destinazione);
    };
    // On failure the menu starts again and no end of copy is announced.
    if (!PortaADestinazione(*arrivo, sposta, copia)) return Seguito::Ricomincia;
    AnnunciaFineCopia(sposta);
    return Seguito::Termina;
}

Seguito CancellaCartelle(const Cartelle& cartelle) {
    if (cartelle.InteroDisco()) {
        SvuotaOEliminaCartella(Sgombero::Svuota, LuogoLato[Lato]);
        return Seguito::Termina;
    }
    SegnaleErrore();
    // A refusal ends the menu rather than offering the operations again.
    if (!Conferma("Confermi di volér cancellare" + std::string(cartelle.una ? " la" : "") + cartelle.Quali() +
                  ", " + LatoParlato("di")))
        return Seguito::Termina;
    for (const int n : cartelle.voci) {
        const std::string percorso = cartelle.Cartella(n).Intero();
        // The contents go before the folder that holds them. The first failure stops the loop and
        // reopens the menu; folders already removed stay removed.
        if (!CancellaContenuto(percorso) || !RimuoviCartella(percorso)) return Seguito::Ricomincia;
        // Entries count from 1 and the string from 0, so entry 1 is character 0. Marking each
        // folder as soon as it is gone keeps it out of the next turn, even if a later one fails.
        cartelle.selezione[n - 1] = StatoVoce::Nascosta;
    }
    ParlaTesto("Sotto" + ParolaCartella(!cartelle.una) + (cartelle.una ? " cancellata." : " cancellate."));
    SegnaleErrore();
    return Seguito::Termina;
}

void ModificaSelezione(const Cartelle& cartelle) {
    // The list may hold only the folder that the side was in.
    if (ContaVoci(cartelle.elenco) <= 1) {
        // The side's list is filled again, so the selection is rebuilt to match it, one character
        // per entry. The folder is found by the name saved when `cartelle` was built, since its
        // old number may no longer apply.
        ImpostaLato(LuogoLato[Lato]);
        cartelle.selezione.clear();
        for (int n = 1; n <= ContaVoci(cartelle.elenco); ++n)
            cartelle.selezione += NomeVoceElenco(cartelle.elenco, n) == cartelle.nome ? StatoVoce::Selezionata
                                                                                      : StatoVoce::Normale;
    }
    SceltaElenco elenco{.elenco = cartelle.elenco,
                        .titolo = "Lista sotto" + ParolaCartella(true) + " " + LatoParlato("in") + ".",
                        .luogo = LuogoLato[Lato],
                        .multipla = true,
                        .stato = cartelle.selezione,
                        .ordinamento = OrdinamentoLato[Lato]};
    // The list works on its own copies of selection and sorting, which are taken back below
    // however it was closed. Any navigation request left behind is dropped.
    MenuElencoFile(elenco);
    RichiestaNavigazione = Risalita::Nessuna;
    cartelle.selezione = elenco.stato;
    OrdinamentoLato[Lato] = elenco.ordinamento;
}

Seguito EseguiOperazione(VoceCartelle voce, Cartelle& cartelle) {
    switch (voce) {
        case VoceCartelle::Copia: return CopiaCartelle(cartelle, {});
        case VoceCartelle::Sposta: return CopiaCartelle(cartelle, {.sposta = true});
        case VoceCartelle::CopiaInUnica: return CopiaCartelle(cartelle, {.inCartellaUnica = true});
        case VoceCartelle::SpostaInUnica:
            return CopiaCartelle(cartelle, {.sposta = true, .inCartellaUnica = true});
        case VoceCartelle::Cancella: return CancellaCartelle(cartelle);
        case VoceCartelle::Comprimi:
            // A copy counts as it goes, while here ByteTotali is brought up to date before the
            // compression begins.
            cartelle.ContaByte();
            return ComprimiFile(cartelle.elenco, cartelle.selezione);
        case VoceCartelle::Elenca:
            RivediSelezione(ParolaCartella(true) + " selezionate " + LatoParlato("in"), cartelle.elenco,
                            cartelle.selezione);
            // Listing and changing the selection are steps on the way to an operation, so both
            // fall to the Ricomincia at the end.
            break;
        case VoceCartelle::ModificaSelezione: ModificaSelezione(cartelle); break;
        case VoceCartelle::Abbandona: return Seguito::Termina;
    }
    return Seguito::Ricomincia;
}

}  // namespace

void MenuOperazioniDirectory(StatoVoci selezione) {
    VoceCartelle voce = VoceCartelle::Copia;
    for (Seguito seguito = Seguito::Ricomincia; seguito == Seguito::Ricomincia;) {
        // Built anew at each turn, because the previous operation may have changed the selection.
        // `voce` stays outside, so the menu reopens on the entry last chosen.
        Cartelle cartelle{selezione};
        voce = ScegliOperazione(cartelle, voce);
        Interrotto = voce == VoceCartelle::Abbandona;
        seguito = EseguiOperazione(voce, cartelle);
    }
    AggiornaElenco();
}

void OperaSuDirectoryCorrente() {
    Luogo& luogo = LuogoLato[Lato];
    // The list must be filled before the side moves up. From C:\A\B the list gets the entry for B,
    // then the side becomes C:\A, and the two together give C:\A\B again. In the opposite order
    // the entry would be that of C:\A.
    RiempiElenco(ElencoCartelle(Lato), {VoceDiUnaCartella(luogo.Intero())});
    luogo.cartella = CartellaSuperiore(luogo.cartella);
    // One character, to match the list of one entry just made.
    MenuOperazioniDirectory({StatoVoce::Selezionata});
}
