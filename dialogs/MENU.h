// The menu engine: every menu, spoken list and multi-selection of the suite.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/VOCEMENU.h"
#include "speech/CODTASTI.h"

enum class ModoMenu {
    Scelta = 0,
    Selezione = 1,
    SenzaDialogo = 2,
    Lista = 3,
    Selezionate = 4,  // reviews the selected items
    SelezioneAncheVuota = 5,
};

// Flags in Menu::larghezza.
constexpr int VociOrdinate = 0x80, TitoloSubito = 0x100;

struct Menu {
    std::string titolo;  // a heading may come first, ended by character 0
    std::vector<std::string> voci;
    int conta = 0;  // more than voci holds: the rest comes from the item source

    // The menu changes these.
    StatoVoci stato;
    int scelta = 1;       // negative: start there in silence; comes back 0 when no item is visible
    int larghezza = 0;    // 0: measure the items, which own keys need
    int fineLettura = 0;  // in a list, the item at which continuous reading stops

    ModoMenu modo = ModoMenu::Scelta;
    TipoElenco tipo = TipoElenco::Normale;
    TastiLocali tastiLocali;
    bool inModulo = false;  // Tab, Shift+Tab and Shift+Enter end it too
    // It confirms a deletion, an overwrite, a discard of changes or leaving: as a question, it takes only
    // keys of a burst of typing begun after it opened.
    bool conferma = false;
    std::optional<CodiceTasto> primoTasto;  // handled, once, as if it had been pressed

    std::string testoTasto;  // of the typed key that ended the menu
};
// Tasto::Invio, Tasto::Esc, or the local key that ended the menu.
CodiceTasto ScegliVoceMenu(Menu& menu);

// The item chosen in a plain menu; nothing after Esc.
std::optional<int> ScegliTra(std::string_view titolo, std::vector<std::string> voci, int scelta = 1);

// The sentence that tells the user which menu or list is open.
std::string FraseDelMenu(std::string_view titolo, int voci, bool lista);

// The item to which typing leads from the menu's current one, which is also the answer when there is none.
int CercaVocePerLettere(const Menu& menu, std::string_view lettere);
// Reads the rest of an item's number after its first digit; nothing when it is given up or names no item.
std::optional<int> ComponiNumeroVoce(int conta, char primaCifra);

int ContaVoci(const Menu& menu);
bool VoceNascosta(std::string_view stato, int n);
// The number of the n-th visible item.
int IndiceVoceVisibile(std::string_view stato, int n);
int ContaVociVisibili(std::string_view stato, int n);
int VoceVisibilePrecedente(int n, std::string_view stato);
StatoVoci StatoVociValido(std::string_view stato);
std::string TestiVociSelezionate(const Menu& menu, std::string_view separatore);
std::string TogliAccenti(std::string_view testo);
