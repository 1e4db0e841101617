// What the engine, the start of speech and the devices need from each other. For the speech modules only.
#pragma once

#include <optional>
#include <string_view>

#include "speech/TASTI.h"

// Each speaks a text that holds no marks, and returns how many of its characters were spoken.
int ParlaSenzaDispositivo(std::string_view testo);
int ParlaSuResidenteVecchio(std::string_view testo);
int ParlaSuResidenteNuovo(std::string_view testo);
int ParlaSuLettoreSchermo(std::string_view testo);
// Nothing when the port did not take the text.
std::optional<int> ParlaSuSeriale(std::string_view testo);

void ComandoResidenteVecchio(std::string_view comando);
bool SintetizzatoreSeriale();
enum class AvvioSeriale { Riuscito, SenzaPorta, SenzaRisposta };
AvvioSeriale AvviaSeriale(bool controllaModem);
// Gives up on the configured device: the user is told, and either speech goes off or the program ends.
void RinunciaAllaSintesi();

// Sleeps for that long, unless a key comes that may interrupt speech; the others are dropped.
std::optional<TastoGrezzo> AttendiInterruzione(double secondi);
// Records the interruption and keeps the key for the caller.
void Interrompi(const TastoGrezzo& tasto);
