// Messages, both shown in a box and spoken, and the word-wrapping of boxes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "speech/CODTASTI.h"
#include "speech/VOCI.h"

enum class Attesa {
    ATempo = 0,
    Tasto = 1,               // F1 repeats the message
    TastoSenzaChiudere = 2,  // the box stays for the caller to remove
    SoloApertura = 3,        // shows the box, says nothing, and returns
    SoloChiusura = 4,        // waits out the time of that box and removes it
};
// Voce::Etichette reads the text as a label and a value. Returns the key that ended a wait for a key.
CodiceTasto MostraMessaggio(std::string_view testo, Voce voce = Voce::Corrente,
                            Attesa attesa = Attesa::ATempo);

enum class Annuncio {
    SoloVoce = 0,
    Errore = 1,  // the error signal, then a box
};
void Annuncia(std::string_view testo, Annuncio modo = Annuncio::SoloVoce);

constexpr int AlCentro = 0;
struct TestoImpaginato {
    std::vector<std::string> righe;
    int riga = 0;  // of the frame's top left corner
    int colonna = 0;
    int larghezza = 0;  // of the longest line
};
TestoImpaginato DividiInRighe(std::string_view testo, int riga, int colonna);
void ScriviRigheRiquadro(const TestoImpaginato& testo, int colore);

struct RiquadroTesto {
    int riga = AlCentro;
    int colonna = AlCentro;
    int stacco = 0;
    int colore = 0;
    int larghezzaMinima = 0;  // frame included
};
struct RiquadroMostrato {
    int ultimaRiga = 0;
    int larghezza = 0;  // frame included
};
RiquadroMostrato MostraRiquadro(std::string_view testo, const RiquadroTesto& riquadro);

// The moment, as Secondi() counts, until which a sighted user needs to see the text.
double ScadenzaMessaggio(std::string_view testo);
