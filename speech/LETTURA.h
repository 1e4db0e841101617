// Reading a range of a text aloud: whole, with its symbols named, or spelled.
#pragma once

#include "speech/SUBAUDIO.h"

enum class ModoLettura { Normale = 0, Complessa = 1, Compitata = 2, Fonetica = 3 };

namespace OpzioneUnita {
// Any option enables the per-character hook and the announcement of empty units.
constexpr int Testo = 1, FermaSuNota = 2, PrimaZona = 4, SecondaZona = 8, VoceDaAttributo = 16;
}  // namespace OpzioneUnita

struct Lettura {
    Intervallo intervallo;
    ModoLettura modo = ModoLettura::Normale;
    int opzioni = 0;
};
struct EsitoLettura {
    int posizione = 0;
    int attributo = 0;
};
EsitoLettura LeggiTestoPerUnita(const Lettura& lettura, int attributo = 0);

struct ZonaMarcata {
    enum class Stato { Fuori, Dentro, AppenaUscito } stato = Stato::Fuori;
    bool entrato = false;
};
void ControllaZonaMarcata(ZonaMarcata& zona, int opzioni, int attributo);

// While this is 0, Scroll Lock switches complex reading on.
void ImpostaOpzioneLettura(int valore);
