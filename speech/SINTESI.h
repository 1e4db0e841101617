// The speech devices: starting them, and what is sent to them besides text.
#pragma once

#include <string>
#include <string_view>

void InizializzaSintesi();
// A command in the device's own framing.
void InviaAlSintetizzatore(std::string_view comando);
// Bytes as they are, when a serial port is open.
void ScriviSuPortaSintesi(std::string_view byte);
bool PortaSintesiAperta();
// The synthesizer's line of PORTE.DAT; 0 when it needs no port.
int RigaPortaSintetizzatore();
void ApriPortaSintetizzatore(bool controllaModem);
void ChiudiPortaSintetizzatore();
void InizializzaSerialeSintesi();
void ComandoSintesiResidente(int valore);

// The three bytes that tell a helper program how to speak.
std::string StatoSintesi();
