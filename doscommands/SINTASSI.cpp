#include "doscommands/SINTASSI.h"

#include <algorithm>

#include "dialogs/AVVISI.h"
#include "speech/NUMLETT.h"
#include "speech/ORARIO.h"
#include "speech/SUBAUDIO.h"
#include "speech/TESTO.h"
#include "speech/VIDEO.h"

namespace {

const std::string Separatore = "\n";

// Each pattern comes before those that are a part of it.
constexpr std::pair<std::string_view, std::string_view> Argomenti[] = {
    {"[unità:][percorso][nomefile]",
     "Argomento facoltativo: un' unità disco, oppure: un percorso, oppure: un nome di ≡file"},
    {"[unità:][percorso]nomefile", "Argomento: un nome di ≡file"},
    {"[unità:][[percorso]nomefile]", "Argomento facoltativo: un' unità disco, oppure: un nome di ≡file"},
    {"[unità:]percorso[;...]", "Argomento: un percorso, oppure: più percorsi separati da: punto e virgola"},
    {"[unità:][percorso]", "Argomento facoltativo: un' unità disco, oppure: un percorso"},
    {"[unità:]percorso", "Argomento: un percorso"},
};

// The lines that begin with the command's name, each with the lines that continue it.
std::string RaccogliSintassi(const AiutoComando& aiuto) {
    std::string testo;
    for (const std::string& intera : aiuto.righe) {
        const std::string riga = Rifila(intera);
        if (riga.starts_with(aiuto.parola)) {
            testo += (testo.empty() ? "" : Separatore) + riga;
        } else if (!testo.empty()) {
            if (riga.empty() || Contiene(riga, "  ")) break;
            testo += " " + riga;
        }
    }
    return NormalizzaSpazi(testo);
}

std::string SegnoInParole(char segno, int profondita) {
    if (profondita == 0 && segno == ' ') return ". ";
    if (profondita == 0 && segno == ';') return NomeCarattere(segno);
    if (profondita > 0 && segno == '|') return ", oppure:";
    return {segno};
}

// A run of bracketed options becomes the one word "Opzioni".
std::string LeggiSegni(const std::string& testo) {
    enum { Fuori, NellOpzione, DopoLOpzione } stato = Fuori;
    std::string letto;
    for (int n = 1, profondita = 0; n <= Lunghezza(testo); ++n) {
        const char segno = testo[n - 1];
        if (segno == '[' && ++profondita == 1 && CarattereIn(testo, n + 1) == '/') stato = NellOpzione;
        if (segno == ']') --profondita;

        if (stato == Fuori) {
            letto += SegnoInParole(segno, profondita);
        } else if (stato == NellOpzione) {
            if (profondita == 0) stato = DopoLOpzione;
        } else if (segno != ' ') {
            stato = Fuori;
            letto += std::string("Opzioni. ") + segno;
        }
    }
    return stato == Fuori ? letto : letto + "Opzioni.";
}

std::string FraseSintassi(std::string frase, const std::string& parola) {
    for (const auto& [schema, parole] : Argomenti) frase = Sostituisci(frase, schema, parole);
    frase = SostituisciParola(frase, "unità:", "Argomento: un' unità disco");
    frase = SostituisciParola(frase, "periferica", "Argomento: una periferica");
    if (Contiene(frase, "[Argomento:"))
        frase = Sostituisci(Sostituisci(frase, "[Argomento:", "Argomento facoltativo:"), "]", "");
    frase = Sostituisci(frase, "/", "opzione: ");

    if (frase == parola) return frase + ", e nient' altro.";
    if (frase.ends_with(',') || frase.ends_with('.')) frase.pop_back();
    return frase + ".";
}

}  // namespace

std::vector<std::string> SintassiInParole(const AiutoComando& aiuto) {
    std::vector<std::string> frasi;
    for (const std::string& pezzo : Dividi(LeggiSegni(RaccogliSintassi(aiuto)), Separatore)) {
        std::string frase = FraseSintassi(SenzaSpaziFinali(pezzo), aiuto.parola);
        if (std::ranges::count(frasi, frase) == 0) frasi.push_back(std::move(frase));
    }
    return frasi;
}

void SpiegaSintassi(std::string_view comando) {
    const auto aiuto = CatturaAiutoComando(comando);
    if (!aiuto) return;
    const auto frasi = SintassiInParole(*aiuto);
    if (frasi.size() == 1) MostraMessaggio(frasi.front());
    if (frasi.size() <= 1) return;

    PulisciSchermo();
    ParlaTesto("Sono possibili:" + TestoNumero(frasi.size()) +
               " sintassi diverse per il comando: " + aiuto->parola + ".");
    for (std::size_t i = 0; i < frasi.size() && !ParlatoInterrotto(); ++i) {
        Pausa(1);
        ParlaTesto("Sintassi" + TestoNumero(i + 1) + ": " + frasi[i]);
    }
    AttendiTasto();
}
