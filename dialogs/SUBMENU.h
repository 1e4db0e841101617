// Menus whose items are the lines of a file, and the source from which the engine fetches such items.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/MENU.h"
#include "speech/GUARDIA.h"

struct SorgenteVoci {
    std::string contenuto;
    std::vector<std::uint32_t> inizi;  // where each item starts, from 1

    int Conta() const { return static_cast<int>(inizi.size()); }
    // The line of item n and the `coda` bytes after its end; "" when there is no such item.
    std::string Voce(int n, int coda = 0) const;
};
// The items of a menu file; nothing when it is missing or empty.
std::optional<SorgenteVoci> CaricaFileMenu(std::string_view nome);

// Makes a source the one that VoceMenuVirtuale reads; the one before comes back afterwards.
class SorgenteInUso : Guardia {
public:
    explicit SorgenteInUso(const SorgenteVoci& sorgente);
    ~SorgenteInUso();

private:
    const SorgenteVoci* precedente_;
};
// An empty one when none is in use.
const SorgenteVoci& SorgenteCorrente();

struct MenuFile {
    std::string nome;  // in MENU\ without extension, "n>name", or a path
    std::string titolo;

    // The menu changes these.
    StatoVoci stato;
    int scelta = 0;  // 0: the remembered one; comes back 0 when the file is missing or shows no item

    ModoMenu modo = ModoMenu::Scelta;
    TipoElenco tipo = TipoElenco::Normale;
    TastiLocali tastiLocali;
    bool inModulo = false;
    std::optional<std::string> separatore;  // in a multi-selection, asks for the selected texts joined by it

    std::string riga;  // the chosen item's line, or the joined texts
    std::string testoTasto;
};
// Remembers the choice in the file, unless the menu was a list or was left with Esc.
CodiceTasto MenuDaFile(MenuFile& menu);

// What "+" and "-" do in the library's item source: every item, with its announcement.
struct RichiestaSelezione;
void SelezionaTutteLeVoci(const RichiestaSelezione& richiesta, StatoVoci& stato);
