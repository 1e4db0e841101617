/*
 * Builds the menu of a folder from its content, its place and the mode in which it was opened. A
 * Vista gathers the counts and spoken names once; a fixed series of steps then writes the text of
 * each item into the slot of its action, and the last step clears what the mode or filter does not
 * allow. Slots left empty become hidden lines instead of being removed, so a line's number still
 * identifies its action. FraseSenzaFile uses the same Vista for the sentence spoken when there are
 * no files.
 */
#include "filemanager/VOCICART.h"

#include <algorithm>

#include "dialogs/SUBFILE.h"
#include "speech/TESTO.h"

namespace {

using enum AzioneCartella;

// The folder as the texts speak of it, and the items gathered so far.
struct Vista {
    // Held by reference, so the SceltaCartella must outlive the Vista. The members below are
    // initialised in the order they are declared, and many of them need this one and luogo.
    const SceltaCartella& scelta;
    const Luogo& luogo = scelta.luogo;
    const int file = ContaVoci(scelta.elenco);
    const int cartelle = ContaVoci(ElencoCartelle(scelta.elenco));
    const std::string cartella = ParolaCartella();
    const std::string sotto = ParolaSottocartella(luogo);
    const std::string sottoPlurale = ParolaSottocartella(luogo, true);
    // Used only where cartelle is 1, so that the texts can name the one folder there is.
    const std::string primaCartella = NomeVoceElenco(ElencoCartelle(scelta.elenco), 1);
    const std::string qui = PercorsoParlato("", luogo.Intero());
    const std::string inQui = PercorsoParlato("in", luogo.Intero());
    const std::string diQui = PercorsoParlato("di", luogo.Intero());
    const std::string disco{luogo.Disco()};
    // Inside an archive the spoken path already begins with the archive.
    const std::string titolo = luogo.InRadice() ? DescriviUnita(luogo.unita) + ", radice"
                               : luogo.InArchivio()
                                   ? qui
                                   : DescriviUnita(luogo.unita) + ", " + cartella + " " + qui;
    // One empty slot for each action up to RicercaParola. An action placed after that one in the
    // enumeration would have no slot.
    std::vector<std::string> voci = std::vector<std::string>(static_cast<int>(RicercaParola));

    bool InModo(std::initializer_list<ModoCartella> modi) const {
        return std::ranges::count(modi, scelta.modo);
    }
    bool Vuota() const { return file == 0 && cartelle == 0; }
    bool OltreIlPrimoLivello() const { return Posizione(SenzaBarraFinale(luogo.cartella), "\\", 4) > 0; }
    std::string Oggetto(std::string_view articolo = {}) const {
        return ArticoloENome(articolo, scelta.filtro);
    }
    std::string Oggetti(std::string_view articolo = {}) const {
        return ArticoloENome(articolo, scelta.filtro, true);
    }
    std::string AllaRadice() const {
        return cartella + " radìce" + Parte::Dettagli + "Torna alla " + cartella + " radice del " +
               DescriviUnita(luogo.unita);
    }

    // Actions count from 1 and slots from 0. A second text for the same action replaces the first.
    std::string& Voce(AzioneCartella azione) { return voci[static_cast<int>(azione) - 1]; }
    void Offri(AzioneCartella azione, const std::string& testo, const std::string& dettagli) {
        Voce(azione) = testo + Parte::Dettagli + dettagli;
    }
    // Clears both ends and all that lies between them in the enumeration, so a new action inserted
    // there is cleared too.
    void Togli(AzioneCartella prima, AzioneCartella ultima) {
        std::fill(&Voce(prima), &Voce(ultima) + 1, std::string());
    }
    void Togli(std::initializer_list<AzioneCartella> azioni) {
        for (const AzioneCartella azione : azioni) Voce(azione).clear();
    }
};

void VociDiMovimento(Vista& v) {
    if (v.InModo({ModoCartella::SceltaCartella, ModoCartella::Programma, ModoCartella::Destinazione}))
        v.Voce(Conferma) = "Conferma " + v.titolo;
    // With a single folder the item names it and leads straight there; with more, it opens a menu
    // to choose from.
    if (v.cartelle == 1)
        v.Offri(Sottocartelle, v.sotto + ": " + v.primaCartella,
                "Consente di passare alla " + v.sotto + " " + v.primaCartella);
    if (v.cartelle > 1)
        v.Offri(Sottocartelle, v.sottoPlurale,
                "Chiama un menù che consente di scègliere una " + v.sotto + " " + v.diQui +
                    " e di passare ad essa");
    if (!v.luogo.InRadice()) v.Voce(AllaRadice) = v.AllaRadice() + Parte::Tasto + "\\";
    // In a folder of the first level the one above is the root, which the previous item already
    // reaches.
    if (v.OltreIlPrimoLivello()) {
        const std::string superiore =
            PercorsoParlato("", v.luogo.unita + CartellaSuperiore(v.luogo.cartella));
        v.Offri(AllaPrecedente, v.cartella + " precedènte",
                "Torna alla " + v.cartella + ": " + superiore + Parte::Tasto + ".");
    }
}

void VoceUnicoFile(Vista& v) {
    // The test comes first so that entry 1 is known to exist when it is read below.
    if (v.file != 1 || v.scelta.modo == ModoCartella::Destinazione) return;
    const VoceElenco unico = ElencoVoce(v.scelta.elenco, 1);
    if (v.scelta.filtro == Filtro::FileDati)
        v.Offri(
            UnicoFile, "≡File d" + ParolaTipoFile + " " + v.inQui + ", conferma",
            v.inQui + " è presente un ≡file che contiène dati che pòssono essere utilizzàti n" +
                ParolaTipoFile +
                "; la scèlta di questa voce conferma la scèlta di quel ≡file e consente di procedere all'importazione dei dati.");
    else
        v.Offri(UnicoFile, "Unico " + v.Oggetto() + ": ≡≡" + unico.nome + "≡", DescriviFile(unico.Coda()));
}

void VociPerPiuFile(Vista& v) {
    if (v.file <= 1) return;
    const bool programmi = v.scelta.modo == ModoCartella::Programma;
    v.Offri(ElencoCompleto, programmi ? "Menù ≡file eseguìbili" : "Menù " + v.Oggetti() + " completo",
            "Menù con tutti " + v.Oggetti("i") + " presenti " + v.inQui);
    // When a program is being chosen, the full list is the only one of these items that is
    // offered.
    if (programmi) return;
    v.Offri(IndicaNome, "Indicazione nome " + v.Oggetto(),
            "Immissione diretta del nome " + v.Oggetto("del") + " da scègliere, o di più " + v.Oggetti() +
                " mediante l'uso dei caratteri ≡jolly");
    // This depends on the order of Filtro: only the filters declared before Archivi get the choice
    // by extension.
    if (v.scelta.filtro < Filtro::Archivi)
        v.Offri(PerEstensione, "≡File con estensione",
                "Chiama un menù delle estensioni di ≡file disponìbili " + v.inQui);
    // VociInBlocco writes to this same slot, but only in other modes, so neither text overwrites
    // the other.
    if (v.scelta.modo == ModoCartella::Generale &&
        (v.scelta.filtro == Filtro::Testi || v.scelta.filtro == Filtro::Archivi))
        v.Offri(TuttiIFile, "Tutti " + v.Oggetti("i"),
                "Carica tutti " + v.Oggetti("i") + " presenti " + v.inQui);
}

void VociInBlocco(Vista& v) {
    if (!v.InModo({ModoCartella::Gestione, ModoCartella::ArchivioInEstrazione})) return;
    const std::string inBlocco = "Esegue operazioni di còpia o di cancellazione, in blocco, ";
    if (v.file > 1) v.Offri(TuttiIFile, "Tutti i ≡file", inBlocco + "su tutti i ≡file della " + v.cartella);
    if (v.cartelle == 1)
        v.Offri(TutteLeSottocartelle, "Tutta la " + v.sotto + ": " + v.primaCartella,
                inBlocco + "sull'intera " + v.sotto + ", compresi tutti i ≡file e le eventuàli altre " +
                    v.sottoPlurale + " che contiène");
    // In the root sottoPlurale lacks the prefix "sotto", so the text adds it by hand for the
    // folders nested inside these.
    if (v.cartelle > 1)
        v.Offri(TutteLeSottocartelle, "Tutte le " + v.sottoPlurale,
                inBlocco + "su tutte le " + v.sottoPlurale +
                    " insieme, compresi tutti i ≡file e le eventuàli altre sotto" + ParolaCartella(true) +
                    " che contèngono");
    // In a root without folders this would do the same as TuttiIFile, so at least one folder is
    // required. Elsewhere any content is enough: a folder holding just one file gets this item,
    // though not TuttiIFile.
    if (v.luogo.InRadice() ? v.cartelle > 0 : !v.Vuota())
        v.Offri(TuttaLaCartella,
                v.luogo.InRadice() ? "Tutto il " + DescriviUnita(v.luogo.unita) : "Tutta la " + v.cartella,
                inBlocco + "su tutti i ≡file e su tutte le " + v.sottoPlurale + " " + v.diQui);
}

void VociDiRicerca(Vista& v) {
    // A lone file with no folders beside it leaves nothing to search for.
    if (v.file <= 1 && v.cartelle == 0) return;
    std::string dove = v.inQui;
    // With folders present the search goes down into them, and the text says so; in the root that
    // means the whole drive.
    if (v.cartelle > 0)
        dove = v.luogo.InRadice() ? "in qualsiasi " + v.cartella + " del " + DescriviUnita(v.luogo.unita)
                                  : v.inQui + ", e in tutte le sue " + v.sottoPlurale;
    v.Offri(Ricerca, "Ricerca " + v.Oggetti(), "Cerca uno o più " + v.Oggetti() + " " + dove);
    if (v.scelta.filtro == Filtro::Testi && v.scelta.modo == ModoCartella::Generale)
        v.Offri(RicercaParola, "Ricerca testi con parola",
                "Cerca i testi contenenti una parola da specificare, " + dove);
}

void VociDiModifica(Vista& v) {
    if (v.InModo({ModoCartella::Generale, ModoCartella::Destinazione}))
        v.Offri(
            CreaFile, "Creazione " + v.Oggetto(),
            v.scelta.filtro == Filtro::Archivi
                ? "Apre un nuovo archivio " + v.inQui + ", con nome a scèlta dell'utente"
                : "Apre un nuovo ≡file di testo " + v.inQui +
                      ", con nome a scèlta dell'utente, e quindi passa alla scrittura di un testo che sarà salvato in formato ASCII sul nuovo ≡file");
    // This item and the label are written in every mode, and TogliVociFuoriModo takes them away
    // where they don't belong.
    v.Offri(CreaCartella, "Creazione " + v.sotto, "Apre una nuova " + v.sotto + " " + v.diQui);
    if (!v.luogo.InRadice())
        v.Offri(Rinomina, "Rinominare " + v.cartella,
                "Assegna un altro nome, scèlto dall'utente, alla " + v.cartella + ": " + v.qui);
    v.Offri(Etichetta, "Impostazione etichetta disco",
            "Consente di assegnare al disco contenuto nell'unità: " + v.disco +
                ", un'etichetta, cioè un nome per identificàrlo, o di modificarla se già assegnata");
}

// Ends the description of Elimina with what would be lost. Folders come before files: with one
// folder and five files only the folder is mentioned. An empty folder adds nothing.
std::string CosaSiPerde(const Vista& v) {
    if (v.cartelle == 1) return " e la sua " + v.sotto + " " + v.primaCartella;
    if (v.cartelle > 1) return " e tutte le sue " + v.sottoPlurale + ".";
    if (v.file == 1)
        return ", cancellando il ≡file: " + NomeVoceElenco(v.scelta.elenco, 1) + ", che contiène.";
    if (v.file > 1) return ", cancellando tutti i" + TestoNumero(v.file) + " ≡file che contiène.";
    return {};
}

void VociDiGestione(Vista& v) {
    if (v.scelta.modo != ModoCartella::Gestione) return;
    if (v.file > 0)
        v.Offri(
            Confronto, "Confronto",
            "Confronta la " + v.cartella + ": " + v.qui +
                ", con un'altra da scègliere, allo scopo di individuare le differenze tra i loro contenuti." +
                " Se ci sono differenze, sarà possìbile procedere per rendere uguali i contenuti delle due " +
                ParolaCartella(true) + ".");
    // One action with two meanings: a folder is removed, while a root can only be emptied, and
    // only if it holds something.
    if (!v.luogo.InRadice())
        v.Offri(Elimina, "Eliminazione " + v.cartella,
                "Rimuove la " + v.cartella + ": " + v.qui + CosaSiPerde(v));
    else if (!v.Vuota())
        v.Offri(Elimina, "Svuotamento disco: " + v.disco,
                "Cancellazione dell'intero contenuto del disco: " + v.disco + ", comprese tutte le " +
                    v.sottoPlurale + ".");
    // Only A and B, the diskette drives, can be duplicated.
    if (v.luogo.Disco() <= 'B')
        v.Offri(
            DuplicaDisco, "Duplicazione disco",
            "Còpia su un altro dischetto l'intero contenuto del dischetto attualmente presente nell'unità: " +
                v.disco + (v.cartelle > 0 ? ", compresa la struttura delle " + v.sottoPlurale : ""));
}

// Has to run after all the other steps, since an item written later would escape it. The ranges
// follow the order of AzioneCartella, so reordering that enumeration changes what is cleared.
void TogliVociFuoriModo(Vista& v) {
    if (v.scelta.modo == ModoCartella::SceltaCartella) v.Togli(UnicoFile, Ricerca);
    if (v.scelta.modo == ModoCartella::FileDati) {
        v.Togli(IndicaNome, CreaFile);
        v.Togli(CreaCartella, Rinomina);
    }
    if (v.scelta.filtro == Filtro::Archivi) v.Togli({Elimina});
    if (v.InModo({ModoCartella::ArchivioInLettura, ModoCartella::ArchivioInEstrazione}))
        v.Togli({CreaCartella, Rinomina, Etichetta});
    if (v.scelta.modo == ModoCartella::ArchivioInLettura) v.Togli({IndicaNome});
}

TastiLocali TastiCartella(const Vista& v) {
    std::vector<std::string> tasti{"4: Spazio occupato sul disco: " + v.disco,
                                   "5: Spazio disponìbile sul disco: " + v.disco,
                                   "6: Etichetta del disco: " + v.disco};
    const bool destinazione = v.InModo({ModoCartella::SceltaCartella, ModoCartella::Destinazione});
    // Emptying is offered only where the folder is being chosen as a destination and has some
    // content.
    if (destinazione && !v.Vuota()) tasti.push_back("9: Svuotamento " + v.diQui);
    if (destinazione || v.scelta.modo == ModoCartella::Programma)
        tasti.push_back("8: Esame contenuto " + v.cartella);
    if (v.luogo.Disco() <= 'B') tasti.push_back("^R: Rilettura disco, dopo sostituzione");
    tasti.push_back("^V: Controllo antivìrus del disco: " + v.disco);
    // In a first-level folder the full stop leads to the root. Deeper down the AllaPrecedente item
    // already carries that key, and in the root there is nowhere to go up to.
    if (!v.luogo.InRadice() && !v.OltreIlPrimoLivello()) tasti.push_back(".: " + v.AllaRadice());
    if (v.scelta.dueLati) tasti.push_back("31: Scambio " + ParolaCartella(true));
    return {tasti};
}

}  // namespace

Menu CostruisciMenuCartella(const SceltaCartella& scelta) {
    Vista vista{scelta};
    // The steps run in this order on the same Vista, with the clearing step at the end.
    for (const auto passo : {VociDiMovimento, VoceUnicoFile, VociPerPiuFile, VociInBlocco, VociDiRicerca,
                             VociDiModifica, VociDiGestione, TogliVociFuoriModo})
        passo(vista);
    Menu menu{.titolo = vista.titolo, .voci = vista.voci, .tastiLocali = TastiCartella(vista)};
    // The state string gets one character per slot, so its positions stay in step with the items.
    for (const std::string& voce : menu.voci)
        menu.stato += voce.empty() ? StatoVoce::Nascosta : StatoVoce::Normale;
    return menu;
}

std::string FraseSenzaFile(const SceltaCartella& scelta) {
    const Vista v{scelta};
    // An empty result means that there are files and nothing needs to be said.
    if (v.file > 0) return {};
    if (v.cartelle == 1) return "Nessun " + v.Oggetto() + "; una " + v.sotto + ".";
    if (v.cartelle > 1)
        return "Nessun " + v.Oggetto() + ";" + TestoNumero(v.cartelle) + " " + v.sottoPlurale + ".";
    // Reached only when there are neither files nor folders, so the filter alone decides the
    // wording.
    switch (scelta.filtro) {
        case Filtro::Programmi: return "Nessun ≡file eseguìbile.";
        case Filtro::Archivi: return "Nessun archìvio, nessuna " + v.sotto + ".";
        case Filtro::Compressi: return "Non contiène ≡file compressi.";
        default: return "Non contiène nulla.";
    }
}

// The folders of the root are plain folders, so the prefix is added only below it.
std::string ParolaSottocartella(const Luogo& luogo, bool plurale) {
    return (luogo.InRadice() ? "" : "sotto") + ParolaCartella(plurale);
}
