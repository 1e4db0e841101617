// What the services program asks the user for: settings, times, ports, a character.
#pragma once

#include <string>
#include <string_view>

void ScegliAssistenza();
void RegolaOrologio();
void ImpostaAvviso();
// Of the device with that line of PORTE.DAT; without one, of a device that the user chooses.
void ScegliPorta(std::string_view dispositivo);
// The same line after Esc.
std::string ChiediLineaModem(const std::string& linea);
// In decimal; "" after Esc.
std::string ChiediCodiceCarattere();
