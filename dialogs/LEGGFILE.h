// Showing a whole text and reading it aloud.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "dialogs/VOCEMENU.h"
#include "speech/VOCI.h"

// The path of the help file of that name.
std::string FileGuida(std::string_view nome);

// With the navigator's keys. In a nested reader any other key ends the reading.
void LeggiFile(std::string_view nome, Voce voce = Voce::Corrente, bool annidato = false);
void LeggiTesto(std::string_view testo, Voce voce = Voce::Corrente, bool annidato = false);
// Line after line, until a key is pressed.
void LeggiRighe(const std::vector<std::string>& righe, TipoElenco tipo = TipoElenco::Normale);
void PreparaSchermoLettura();
