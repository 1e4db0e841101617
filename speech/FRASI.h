// Searching a text, the bounds of its sentences, changes of case that know the accents, and written dates.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace OpzioneRicerca {
constexpr int ConMaiuscole = 1, ConAccenti = 2, Letterale = 4, SimboliSeparano = 8, SpazioJolly = 16,
              StessaRiga = 32;
}
struct RicercaTesto {
    std::string_view testo;
    std::string_view cercato;
    int opzioni = 0;
    int posizione = 0;  // the search starts beside it
    int limite = 0;
    bool avanti = true;
};
// The first position of the match, 0 when there is none.
int CercaTesto(const RicercaTesto& ricerca);

struct Limiti {
    int inizio = 0;
    int fine = 0;
    bool operator==(const Limiti&) const = default;
};
// With `ancheVirgole` commas, semicolons and brackets end the sentence too.
Limiti LimitiFrase(std::string_view testo, Limiti entro, int posizione, bool ancheVirgole);

// In the order of the transformation menu.
enum class Conversione { Maiuscole = 1, MinuscoleConIniziale, Minuscole, ConPunti, SenzaPunti };
std::string ConvertiMaiuscole(Conversione modo, std::string_view testo);

struct Data {
    int giorno = 0, mese = 0, anno = 0;
    bool operator==(const Data&) const = default;
};
// dd/mm/yyyy, dd/mm/yy, yyyymmdd or yymmdd; two digits of year mean 19yy. The values are not checked.
std::optional<Data> ScomponiData(std::string_view testo);
