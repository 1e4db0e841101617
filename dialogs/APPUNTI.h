// Field histories, the clipboard, and changes of case of a word.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "speech/FRASI.h"

// The clipboard is the history of this name.
constexpr std::string_view NomeAppunti = "APPUNTI";

// DATI\<nome>.DAT, a line file of up to twenty values, the oldest first.
std::string FileStorico(std::string_view nome);
// False when the file could not be written, which only the clipboard announces.
bool AggiungiAStorico(std::string_view file, std::string_view testo);
bool CopiaNegliAppunti(std::string_view testo);

std::string MaiuscoleIniziali(std::string_view testo);
// Without a conversion the user is asked for one. Nothing for an empty text, or after Esc.
std::optional<std::string> TrasformaParola(std::string_view testo, std::string_view sostantivo,
                                           std::optional<Conversione> conversione = {});
