// The values of fields: as they are stored, shown, and compared.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "archives/FORMADBF.h"

// Exactly as long as the field. Nothing for a value that does not fit, or is no number where one is needed.
std::optional<std::string> FormattaPerRegistrazione(const CampoArchivio& campo, std::string_view valore);
std::string FormattaPerVisione(const CampoArchivio& campo, std::string_view valore);
// "Si", "No" or "".
std::string LogicoInParole(std::string_view valore);
// The first block of a memo's text; 0 when there is none.
int BloccoMemo(std::string_view valore);

bool ValoreVuoto(std::string_view valore);
bool TestoNumerico(std::string_view testo);
// Keys compare as their values do: texts whatever their case, numbers by value with the blank ones first.
std::string ChiaveDiConfronto(const CampoArchivio& campo, std::string_view valore);
bool CampoTelefonico(const CampoArchivio& campo);

// Control characters go too.
std::string_view TogliSpaziFinali(std::string_view testo);
