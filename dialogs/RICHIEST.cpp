/*
 * Hands a request to the child program SERVIZI and gets the chosen key back, through one temporary
 * file used both ways. ChiamaServizi writes the request, runs the child, reads the answer and
 * removes the file. LeggiRichiestaServizi and RispondiRichiestaServizi are the other side, and the
 * answer overwrites the request. Each writer and its reader must agree on the order of the lines.
 */
#include "dialogs/RICHIEST.h"

#include <algorithm>

#include "dialogs/FILESEQ.h"
#include "dialogs/SHELL.h"
#include "dialogs/SUBFILE.h"
#include "speech/SUBAUDIO.h"
#include "speech/TESTO.h"

namespace {

// Stands for a failed call as well as for the user's Esc, and callers cannot tell them apart.
const TastoPremuto NessunaScelta{Tasto::Esc};

std::string FileRichiesta() {
    return CartellaTemp + "MENUMULT.TMP";
}

// The title comes first, then a line of five numbers, then the text table, the integers and the
// texts. The last three of those numbers say how many lines each group has.
std::string TestoRichiesta(const RichiestaServizi& richiesta) {
    std::vector<std::string> righe = {richiesta.titolo, NumeroPerFile(richiesta.comeMenu) +
                                                            NumeroPerFile(static_cast<int>(richiesta.tipo)) +
                                                            NumeroPerFile(TabellaTesti().size()) +
                                                            NumeroPerFile(richiesta.interi.size()) +
                                                            NumeroPerFile(richiesta.testi.size())};
    righe.insert(righe.end(), TabellaTesti().begin(), TabellaTesti().end());
    for (const int intero : richiesta.interi) righe.push_back(NumeroPerFile(intero));
    righe.insert(righe.end(), richiesta.testi.begin(), richiesta.testi.end());
    // A line end inside a text would add a line and shift those that follow.
    for (auto& riga : righe) riga = Sostituisci(riga, FineRiga, " ");
    return TestoDelleRighe(righe);
}

// A file that still holds the request is no answer.
TastoPremuto LeggiRisposta() {
    const auto righe = RigheDelFile(FileRichiesta());
    if (righe.size() != 2 || !RigaNumerica(righe[0])) return NessunaScelta;
    return {ValoreIntero(righe[0]), righe[1]};
}

}  // namespace

TastoPremuto ChiamaServizi(const RichiestaServizi& richiesta) {
    if (!ScriviInteroFile(FileRichiesta(), TestoRichiesta(richiesta))) {
        AnnunciaFileNonScritto(FileRichiesta());
        return NessunaScelta;
    }
    const bool risposto = EseguiProgrammaFiglio("SERVIZI", CodiceServizi::Richiesta, richiesta.nome);
    const TastoPremuto scelta = risposto ? LeggiRisposta() : NessunaScelta;
    // Removed whether or not the child answered, but only after the reading.
    machine::files::remove(FileRichiesta());
    return scelta;
}

std::optional<TastoPremuto> ElencoFunzioniTasti(std::string_view nome, std::vector<int> interi,
                                                CodiceTasto tasto) {
    const bool comeMenu = tasto == Tasto::Maiuscolo(Tasto::F3);
    const std::string titolo = comeMenu ? "funziòni " : "tasti ";
    ParlaTesto((comeMenu ? "Menù " : "Liste ") + titolo + "per:");
    const TastoPremuto scelta = ChiamaServizi(
        {.nome = std::string(nome), .titolo = titolo, .comeMenu = comeMenu, .interi = std::move(interi)});
    // Only the menu gives back a choice; the lists are just consulted.
    if (!comeMenu || scelta.codice == Tasto::Esc) return std::nullopt;
    return scelta;
}

std::optional<RichiestaServizi> LeggiRichiestaServizi() {
    const auto righe = RigheDelFile(FileRichiesta());
    if (righe.size() < 2) return std::nullopt;
    const auto valori = Dividi(NormalizzaSpazi(righe[1]), " ");
    if (valori.size() != 5) return std::nullopt;

    auto prossima = righe.begin() + 2;
    const auto prendi = [&](const std::string& quante) {
        const auto prima = prossima;
        // A count is held to the lines that remain: with 3 left, 9 takes 3, and a negative one
        // takes none.
        prossima += std::clamp<std::ptrdiff_t>(ValoreIntero(quante), 0, righe.end() - prossima);
        return std::vector<std::string>(prima, prossima);
    };
    // The name is not in the file: it comes as the parameter of the program.
    RichiestaServizi richiesta{.nome = ParametroTesto,
                               .titolo = righe[0],
                               .comeMenu = ValoreIntero(valori[0]) != 0,
                               .tipo = static_cast<TipoElenco>(ValoreIntero(valori[1]))};
    // The groups must be taken in the order of writing, as each call of prendi starts where the
    // last one stopped.
    MemorizzaTabellaTesti(prendi(valori[2]));
    for (const auto& intero : prendi(valori[3])) richiesta.interi.push_back(ValoreIntero(intero));
    richiesta.testi = prendi(valori[4]);
    return richiesta;
}

// LeggiRisposta accepts exactly two lines, so a text with a line end in it would be taken as Esc.
void RispondiRichiestaServizi(const TastoPremuto& tasto) {
    ScriviInteroFile(FileRichiesta(), TestoDelleRighe({NumeroPerFile(tasto.codice), tasto.testo}));
}
