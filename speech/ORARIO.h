// The time of day: waits, the spoken time, the alarm and the time signal.
#pragma once

#include <string>

// "hh:mm:ss" and "yyyymmdd".
std::string OraCorrente();
std::string DataCorrente();
// Seconds from an arbitrary start, for measuring waits: midnight does not disturb it.
double Secondi();
void Pausa(double secondi);

// With `conservaTasti` a key pressed meanwhile still reaches the program, once.
void ParlaOra(bool conservaTasti);
// One ring, heard even with the sound effects off.
void SuonaSveglia();
void CalcolaSegnaleOrario();
// Rings the alarm and gives the time signal when they are due.
void ControllaOrologio();
