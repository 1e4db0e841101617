// Requests for key lists and function menus, which the services program shows.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/VOCEMENU.h"
#include "speech/CODTASTI.h"

struct RichiestaServizi {
    std::string nome;  // of the list
    std::string titolo;
    bool comeMenu = false;
    TipoElenco tipo = TipoElenco::Tasti;
    std::vector<int> interi;
    std::vector<std::string> testi;
};
// The key chosen; Esc when none was, or when the services program did not answer.
TastoPremuto ChiamaServizi(const RichiestaServizi& richiesta);

// Shift+F3 asks for a menu of functions and gives the key chosen there; any other key asks for a list.
std::optional<TastoPremuto> ElencoFunzioniTasti(std::string_view nome, std::vector<int> interi,
                                                CodiceTasto tasto);

// The services program's side: the request, whose table of texts becomes this program's, and the answer.
std::optional<RichiestaServizi> LeggiRichiestaServizi();
void RispondiRichiestaServizi(const TastoPremuto& tasto);
