// The start sequence of every program, and the state that it takes over from the one before.
#pragma once

#include <string>
#include <string_view>

#include "dialogs/COMUNE.h"

// The first call of a program's main(); afterwards the program acts on ParametroNumerico. Without a readable
// configuration the defaults are used, and the main menu program also saves them.
void AvviaProgramma(std::string_view nome, int argc, char** argv);
// The same on a machine that is already attached.
void AvviaProgramma(std::string_view nome);

// Reads the settings and the hand-over state; a damaged state counts as none. False when the settings could
// not be read.
bool CaricaConfigurazione();
std::string PercorsoVariabili();
// Replaces the file whole. False when it could not.
bool SalvaVariabili();
std::string CartellaTemporanea();

constexpr int DispositivoStampante = 5;
// "COM1:9600" or "LPT1", by the device's line of PORTE.DAT.
std::string PortaDispositivo(int dispositivo);

// The folder of an outside program ("PKZIP.EXE") from the paths table, with its final "\"; "" when unknown.
std::string PercorsoProgramma(std::string_view nome);
