// The help that a command prints for "/?": capturing it, reading it aloud, and the menu of its options.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The name with which a command begins, in capitals: nothing of its options or redirections.
std::string ParolaComando(std::string_view comando);

struct AiutoComando {
    std::string parola;
    std::vector<std::string> righe;
};
// Nothing, and the user has been told, for an empty or unknown command.
std::optional<AiutoComando> CatturaAiutoComando(std::string_view comando);

// "il valore di /N" becomes "il valore dell'opzione: N".
std::string AdattaRigaAiuto(std::string_view riga);
// Replaces only what no word character touches.
std::string SostituisciParola(std::string_view testo, std::string_view parola, std::string_view nuova);

// As menu items: the name without its "/", with the description as details.
std::vector<std::string> OpzioniDelComando(const AiutoComando& aiuto);
// Adds to the command the options that the user selects, and removes the others. False when the menu was not
// confirmed.
bool MenuOpzioniComando(std::string& comando);

void SpiegaUsoComando(std::string_view comando);
// As long as it takes; the key is consumed.
void AttendiTasto();
