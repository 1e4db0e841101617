#include "dialogs/VOCEMENU.h"

#include "dialogs/FILESEQ.h"
#include "dialogs/GANCI.h"
#include "dialogs/SUBFILE.h"
#include "speech/TESTO.h"

namespace {

constexpr char Riferimento = '\x9F';
// An entry may refer to another; one that refers to itself must not do so for ever.
constexpr int MassimoAnnidamento = 4;

std::vector<std::string> tabellaTesti;

void Espandi(std::string_view testo, int livello, std::string& risultato) {
    for (std::size_t segno; (segno = testo.find(Riferimento)) != std::string_view::npos;) {
        const auto virgola = testo.find(',', segno);
        if (virgola == std::string_view::npos) break;
        const auto numero = testo.substr(segno + 1, virgola - segno - 1);
        const int n = RigaNumerica(numero) ? ValoreIntero(numero) : 0;
        const bool valido = n >= 1 && n <= std::ssize(tabellaTesti) && livello < MassimoAnnidamento;
        risultato += testo.substr(0, valido ? segno : segno + 1);
        if (valido) Espandi(tabellaTesti[n - 1], livello + 1, risultato);
        testo.remove_prefix((valido ? virgola : segno) + 1);
    }
    risultato += testo;
}

// Cuts a part off the end of an item's line.
std::string Stacca(std::string& riga, const std::string& parte) {
    const auto dove = riga.find(parte.front());
    if (dove == std::string::npos) return {};
    std::string contenuto = SenzaSpaziFinali(std::string_view(riga).substr(dove + 1));
    riga.erase(dove);
    return contenuto;
}

}  // namespace

VoceMenu ScomponiVoceMenu(std::string_view riga, TipoElenco tipo) {
    std::string resto = EspandiRiferimenti(riga);
    VoceMenu voce;
    Stacca(resto, Parte::Ignorata);
    const std::string tipoProprio = Stacca(resto, Parte::Tipo);
    // The programs menu keeps its commands here, and "4DOS" names no kind.
    voce.tipo = RigaNumerica(tipoProprio) ? static_cast<TipoElenco>(ValoreIntero(tipoProprio)) : tipo;
    voce.tasto = Stacca(resto, Parte::Tasto);
    voce.guida = Stacca(resto, Parte::Guida);
    voce.dettagli = InizialeMaiuscola(Stacca(resto, Parte::Dettagli));
    if (!voce.dettagli.empty() && !voce.dettagli.ends_with('.')) voce.dettagli += '.';
    voce.aggiunta = Stacca(resto, Parte::Aggiunta);
    voce.testo = InizialeMaiuscola(SenzaSpaziFinali(resto));
    return voce;
}

VoceMenu DecodificaVoceMenu(const std::vector<std::string>& voci, int n, TipoElenco tipo) {
    const std::string riga = TestoVoceMenu(voci, n, tipo);
    if (tipo == TipoElenco::FileConPercorso || tipo == TipoElenco::File) {
        return {.testo = SenzaSpaziFinali(Sinistra(riga, Lunghezza(riga) - LunghezzaCoda)),
                .dettagli = Destra(riga, LunghezzaCoda),
                .tipo = tipo};
    }
    if (tipo == TipoElenco::Caratteri) {
        const int codice = CarattereIn(riga, 1);
        return {.testo = riga,
                .dettagli = "Codice ASCII" + TestoNumero(codice),
                .guida = "ASCII" + Cifre(codice),
                .tipo = tipo};
    }
    return ScomponiVoceMenu(riga, tipo);
}

const std::vector<std::string>& TabellaTesti() {
    return tabellaTesti;
}

void MemorizzaTabellaTesti(std::vector<std::string> testi) {
    tabellaTesti = std::move(testi);
}

void AzzeraTabellaTesti() {
    tabellaTesti.clear();
}

std::string EspandiRiferimenti(std::string_view testo) {
    std::string risultato;
    Espandi(testo, 0, risultato);
    return risultato;
}
