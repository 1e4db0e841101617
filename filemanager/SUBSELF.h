// Paths as the selection components hold them: joining, splitting, and the nouns for what is being chosen.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "filemanager/ELENCHI.h"

inline const std::string Radice = ":\\";

// A folder of a drive, or of a compressed archive shown as a drive.
struct Luogo {
    std::string unita;     // "C", or "C<:\DATI\A.ZIP>"
    std::string cartella;  // ":\" or ":\DOS\UTIL"
    bool operator==(const Luogo&) const = default;

    std::string Intero() const { return unita + cartella; }
    char Disco() const { return unita.empty() ? '\0' : unita[0]; }
    bool InRadice() const { return cartella == Radice; }
    bool InArchivio() const;
};
bool DentroUnArchivio(std::string_view percorso);
// The current folder of a drive; 0 is the current drive.
Luogo LuogoCorrente(char unita = 0);
bool CartellaEsistente(const Luogo& luogo);
// Moves to the root or to the parent as RichiestaNavigazione asks, and clears it. False when it asked
// nothing.
bool SeguiRichiestaNavigazione(Luogo& luogo);

std::string ConBarraFinale(std::string_view cartella);
// A root keeps its own.
std::string SenzaBarraFinale(std::string_view cartella);
// In capitals.
std::string UnisciPercorso(std::string_view cartella, std::string_view nome);
std::string CartellaSuperiore(std::string_view cartella);
char DiscoDelPercorso(std::string_view percorso);

struct PercorsoDiviso {
    Luogo luogo;
    std::string nome;
};
// What a relative path leaves out is taken from the current drive and folders.
PercorsoDiviso DividiPercorso(std::string_view percorso);

// The entry is a name in fixed or readable form, or a path: "X:\..." stands for itself, any other is taken
// as lying below the folder.
std::string NomeCompleto(std::string_view cartella, std::string_view voce);
std::string PercorsoCompleto(const Luogo& luogo, std::string_view voce);
// The full paths of the selected entries, joined by ";".
std::string PercorsiSelezionati(const Luogo& luogo, int elenco, std::string_view stato);
// Hidden entries become normal ones.
void TogliEsclusioni(StatoVoci& stato);
// The canonical path, with "*" spread into "?"; nothing when its drive holds no readable disk. Also sets
// EsitoFile.
std::optional<std::string> PercorsoReale(std::string_view percorso);

// "gli archivi", "del ≡file compresso"; the noun alone after an empty article.
std::string ArticoloENome(std::string_view articolo, Filtro tipo, bool plurale = false);
