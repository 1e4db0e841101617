// The main menu, and what each of its items does.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// Positions in MENUPRIN.MNU. A program is started with its item's number, and comes back with it.
namespace VocePrincipale {
constexpr int Agenda = 1, Rubrica = 2, Testi = 3, Archivi = 4, GestioneFile = 5, Calcolatore = 6;
constexpr int Orologio = 7, Calendario = 8, Scanner = 9, Modem = 10, Fax = 11, Programmi = 12;
constexpr int Appunti = 13, Messaggi = 14, Caratteri = 15, Esercitazioni = 16, Configurazione = 17;
constexpr int Guida = 18, Uscita = 19;
}  // namespace VocePrincipale

// The code of a sub-menu's item is the main item's number times this, plus its own.
constexpr int Sottovoci = 100;

// The item whose name begins with the word is chosen without asking, and is given the text.
struct RichiestaIniziale {
    std::string parola;
    std::string testo;
};
// Opens on item ParametroNumerico.
[[noreturn]] void MenuPrincipale(RichiestaIniziale richiesta);

// The item chosen in a menu file; nothing after Esc, or when the file is damaged, which is announced.
std::optional<int> ScegliDaSottomenu(const std::string& nome, std::string_view titolo);
