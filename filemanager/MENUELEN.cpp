#include "filemanager/MENUELEN.h"

#include "dialogs/AVVISI.h"
#include "dialogs/FORMATO.h"
#include "dialogs/MENU.h"
#include "dialogs/SUBFILE.h"
#include "filemanager/CANCELLA.h"
#include "filemanager/GANCISEL.h"
#include "filemanager/GSC.h"
#include "filemanager/NOMIFILE.h"
#include "filemanager/SERVCART.h"
#include "filemanager/SUBPERIF.h"
#include "platform/files.h"
#include "speech/TESTO.h"

namespace {

// F5 to F8 choose the first four sort keys.
constexpr CodiceTasto TastoDiOrdinamento(Ordinamento chiave) {
    return Tasto::F4 + static_cast<int>(chiave);
}

std::string FraseOrdinamento(Ordinamento chiave, bool cartelle) {
    switch (chiave) {
        case Ordinamento::Lunghezza:
            return cartelle ? "ordinamento per ≡byte totàli" : "ordinamento per lunghezza";
        case Ordinamento::DataOra: return "ordinamento per data e ora";
        case Ordinamento::Estensione: return "ordinamento per estensione";
        default: return "ordinamento per nome";
    }
}

std::vector<std::string> TastoLetturaFile(const SceltaElenco& scelta) {
    if (DiCartelle(scelta.elenco) || scelta.luogo.InArchivio() || ProgrammaCorrente == "QUIRDA") return {};
    return {ProgrammaCorrente == "ZELDOMAR" ? "9: lettura ≡file" : "9: gestione ≡file"};
}

TastiLocali TastiElenco(const SceltaElenco& scelta) {
    const std::vector<std::string> lettura = TastoLetturaFile(scelta);
    if (ContaVoci(scelta.elenco) == 1) return {lettura};

    const bool cartelle = DiCartelle(scelta.elenco);
    const Luogo& luogo = scelta.luogo;
    std::vector<std::string> tasti;
    for (const auto chiave :
         {Ordinamento::Nome, Ordinamento::Lunghezza, Ordinamento::DataOra, Ordinamento::Estensione})
        tasti.push_back(Cifre(TastoDiOrdinamento(chiave)) + ": " + FraseOrdinamento(chiave, cartelle));
    if (cartelle) {
        tasti.back() = "4: ≡byte totàli" + Parte::Dettagli +
                       "Legge il numero totale di ≡byte occupati dai ≡file contenuti della " +
                       ParolaCartella() + " e in tutte le sue eventuàli sotto" + ParolaCartella(true);
    } else {
        tasti.insert(tasti.end(), lettura.begin(), lettura.end());
        if (scelta.multipla) tasti.push_back("10: ≡Byte totali selezionàti");
        tasti.push_back("*B: ≡Byte totali dei ≡file elencàti");
    }
    if (scelta.dueLati) tasti.push_back("31: Scambio " + ParolaCartella(true));
    if (!luogo.InRadice()) {
        tasti.push_back("\\: " + ParolaCartella() + " radice del " + DescriviUnita(luogo.unita));
        tasti.push_back(".: " + ParolaCartella() + " precedente");
    }
    if (!luogo.InArchivio() && UnitaRimovibile(luogo.Disco()))
        tasti.push_back("^R: Rilettura disco, dopo sostituzione");
    tasti.push_back(std::string("^V: Controllo antivirus del disco: ") + luogo.Disco());
    return {tasti};
}

// Kept in the entry, so that a folder is counted once.
std::int64_t ByteDellaCartella(const SceltaElenco& scelta, int n) {
    VoceElenco voce = ElencoVoce(scelta.elenco, n);
    if (voce.dimensione == 0) {
        voce.dimensione = ContaByteCartella(PercorsoCompleto(scelta.luogo, voce.nome));
        SostituisciVoce(scelta.elenco, n, voce);
    }
    return voce.dimensione;
}

std::int64_t SommaByte(int elenco, std::string_view stato, bool (*daContare)(char stato)) {
    std::int64_t totale = 0;
    int n = 0;
    for (const VoceElenco& voce : Elenco(elenco))
        if (daContare(CarattereIn(stato, ++n))) totale += voce.dimensione;
    return totale;
}

std::int64_t ByteVociElencate(int elenco, std::string_view stato) {
    return SommaByte(elenco, stato, [](char voce) { return voce != StatoVoce::Nascosta; });
}

int VoceIniziale(const SceltaElenco& scelta) {
    if (scelta.multipla) return std::max(PrimaSelezionata(scelta.stato), 1);
    if (scelta.nome.empty() || !scelta.stato.empty()) return 1;
    const std::string cercato = NomeInFormatoFisso(scelta.nome);
    for (int n = 1; n <= ContaVoci(scelta.elenco); ++n)
        if (Elenco(scelta.elenco)[n - 1].nome == cercato) return n;
    return 1;
}

// Sorts the list, and builds the menu that shows it in that order.
Menu MenuOrdinato(SceltaElenco& scelta) {
    const int conta = ContaVoci(scelta.elenco);
    const bool cartelle = DiCartelle(scelta.elenco);
    if (scelta.ordinamento < Ordinamento::Nome || scelta.ordinamento > Ordinamento::Estensione)
        scelta.ordinamento = Ordinamento::Nome;
    if (cartelle && scelta.ordinamento == Ordinamento::Lunghezza) {
        DiAttendere();
        for (int n = 1; n <= conta; ++n) ByteDellaCartella(scelta, n);
    }
    const bool conStato = scelta.multipla || !scelta.stato.empty();
    if (conStato) scelta.stato.resize(conta, StatoVoce::Normale);
    const bool ordinato = OrdinaElenco(scelta.elenco, scelta.ordinamento, conStato ? &scelta.stato : nullptr);
    Interrotto = false;  // the list can be used all the same

    return {
        .titolo = scelta.titolo + (conta == 1 ? "" : " " + FraseOrdinamento(scelta.ordinamento, cartelle)),
        .conta = conta,
        .stato = scelta.stato,
        .scelta = VoceIniziale(scelta),
        .larghezza =
            LunghezzaNomeFisso | (ordinato && scelta.ordinamento == Ordinamento::Nome ? VociOrdinate : 0),
        .modo = scelta.multipla ? ModoMenu::Selezione : ModoMenu::Scelta,
        .tipo = TipoElenco::File,
        .tastiLocali = TastiElenco(scelta)};
}

bool CambiatoIlDisco(const SceltaElenco& scelta) {
    return !scelta.luogo.InArchivio() && DiscoSostituito(scelta.luogo.Disco());
}

void Rileggi(SceltaElenco& scelta) {
    const int file = scelta.elenco % ElencoCartelle(0);
    LeggiCartella(scelta.luogo.Intero(), file, FiltroElenco.at(file));
    scelta.nome.clear();
    scelta.stato.clear();
}

// True when the program that took the file has moved or deleted it, and the list is read again, so that
// it never offers a file that is no longer there.
bool ApriEVerifica(SceltaElenco& scelta, int n) {
    const std::string percorso = PercorsoCompleto(scelta.luogo, NomeVoceElenco(scelta.elenco, n));
    ApriFileInLettura(percorso);
    if (scelta.luogo.InArchivio() || machine::files::info(percorso)) return false;
    Rileggi(scelta);
    return true;
}

// Shows the menu until a key ends it; nothing when it has to be built again.
std::optional<CodiceTasto> OffriElenco(SceltaElenco& scelta, Menu menu) {
    for (;;) {
        const CodiceTasto tasto = ScegliVoceMenu(menu);
        if (menu.scelta == 0) return Tasto::Esc;
        if (scelta.multipla) scelta.stato = menu.stato;
        const std::string digitato = tasto < 0 ? menu.testoTasto : "";

        if (tasto == Tasto::Invio && !scelta.multipla)
            scelta.nome = NomeVoceElenco(scelta.elenco, menu.scelta);
        if (tasto == Tasto::Invio || tasto == Tasto::Esc || tasto == Tasto::Tab) return tasto;
        if (digitato == "\\" || digitato == ".") {
            RichiestaNavigazione = digitato == "." ? Risalita::Precedente : Risalita::Radice;
            return Tasto::Carattere;
        }
        if (tasto >= TastoDiOrdinamento(Ordinamento::Nome) &&
            tasto <= TastoDiOrdinamento(Ordinamento::Estensione)) {
            scelta.ordinamento = static_cast<Ordinamento>(tasto - TastoDiOrdinamento(Ordinamento::Nessuno));
            return std::nullopt;
        }
        if (digitato == "^V") ControlloAntivirus(scelta.luogo.Disco());
        if (digitato == "^R" || (digitato == "^V" && CambiatoIlDisco(scelta))) {
            Rileggi(scelta);
            return std::nullopt;
        }

        if (tasto == Tasto::F4)
            MostraMessaggio("≡Byte totali: " + FormattaNumero(ByteDellaCartella(scelta, menu.scelta)));
        else if (tasto == Tasto::F10)
            MostraMessaggio("≡Byte totali selezionati: " +
                            FormattaNumero(ByteVociSelezionate(scelta.elenco, menu.stato)));
        else if (digitato == "*B")
            MostraMessaggio("≡Byte: " + FormattaNumero(ByteVociElencate(scelta.elenco, menu.stato)));
        else if (tasto == Tasto::F9 && ApriEVerifica(scelta, menu.scelta))
            return std::nullopt;
    }
}

}  // namespace

CodiceTasto MenuElencoFile(SceltaElenco& scelta) {
    const ElencoInUso inUso(scelta.elenco);
    scelta.stato = StatoVociValido(scelta.stato);
    if (ContaVoci(scelta.elenco) > 0 && CambiatoIlDisco(scelta)) Rileggi(scelta);
    while (ContaVoci(scelta.elenco) > 0)
        if (const auto tasto = OffriElenco(scelta, MenuOrdinato(scelta))) return *tasto;
    return Tasto::Esc;
}

bool ScegliFileConChiave(SceltaElenco& scelta, std::string_view chiave) {
    const std::string cartella = scelta.luogo.Intero();
    scelta.nome.clear();
    scelta.stato.clear();
    if (!LeggiCartella(cartella, scelta.elenco)) return false;
    const std::string fissa = ChiaveInFormatoFisso(chiave);
    for (const VoceElenco& voce : Elenco(scelta.elenco))
        scelta.stato += NomeCorrispondeChiave(voce.nome, fissa) ? StatoVoce::Normale : StatoVoce::Nascosta;

    CodiceTasto tasto = Tasto::Esc;
    if (Contiene(scelta.stato, StatoVoce::Normale)) {
        scelta.titolo = "≡file " + PercorsoParlato("in", cartella) + ", di tipo: " + Maiuscole(chiave) + ".";
        tasto = MenuElencoFile(scelta);
    } else {
        MostraMessaggio("Nessun ≡file corrisponde a: ≡≡" + NomeCompleto(cartella, chiave) + "≡");
    }
    TogliEsclusioni(scelta.stato);
    RichiestaNavigazione = Risalita::Nessuna;
    Interrotto = tasto != Tasto::Invio;
    return !Interrotto;
}

int PrimaSelezionata(std::string_view stato) {
    return Posizione(stato, std::string{StatoVoce::Selezionata});
}

std::int64_t ByteVociSelezionate(int elenco, std::string_view stato) {
    return SommaByte(elenco, stato, [](char voce) { return voce == StatoVoce::Selezionata; });
}
