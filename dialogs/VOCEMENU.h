// The texts that describe menu items and local keys, and the table of texts that they may refer to.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// How the items of a list are spoken, and how ParlaPerTipo reads a text.
enum class TipoElenco {
    Normale = 0,
    Complesso = 1,
    Compitato = 2,
    Fonetico = 3,
    EtichettaValore = 4,
    FileConPercorso = 5,  // a path and the nine last bytes of its listing entry
    Cifre = 6,
    Caratteri = 7,
    File = 8,  // a listing entry
    SenzaPunto = 9,
    Tasti = 10,
    Numero = 11,
    Numerato = 12,
    NomeFile = 13,
};

// What introduces each optional part of an item, in the order in which they follow its text.
namespace Parte {
inline const std::string Aggiunta = "\1", Dettagli = "\2", Guida = "\3", Tasto = "\4", Tipo = "\5",
                         Ignorata = "\6";
}

// One character for each item of a menu.
namespace StatoVoce {
constexpr char Normale = ' ', Selezionata = 's', Nascosta = 'a';
}
using StatoVoci = std::string;

// The caller's own keys, which end a dialog. Each is a key code or a typed character, ": " and a description
// ("212: ...", "^R: ..."). The codes 3 to 12 are pressed with Shift and come back as Tasto::F3 to F12.
struct TastiLocali {
    std::vector<std::string> voci;
    bool tutti = false;  // every key that the dialog does not handle ends it
    bool Vuoti() const { return voci.empty() && !tutti; }
};

struct VoceMenu {
    std::string testo;
    std::string aggiunta;
    std::string dettagli;
    std::string guida;
    std::string tasto;
    TipoElenco tipo = TipoElenco::Normale;
};
VoceMenu ScomponiVoceMenu(std::string_view riga, TipoElenco tipo = TipoElenco::Normale);
// Item n, from 1, through the program's item source.
VoceMenu DecodificaVoceMenu(const std::vector<std::string>& voci, int n, TipoElenco tipo);

// The character 159, a number n and a comma stand for entry n of this table.
const std::vector<std::string>& TabellaTesti();
void MemorizzaTabellaTesti(std::vector<std::string> testi);
void AzzeraTabellaTesti();
std::string EspandiRiferimenti(std::string_view testo);
