// The five voices, which tell kinds of text apart, and the rate and volume of speech.
#pragma once

#include "speech/GUARDIA.h"
#include "speech/TASTI.h"

enum class Voce {
    Corrente = 0,  // for messages: leave the voice as it is
    Normale = 1,
    Valori = 2,
    Messaggi = 3,
    Etichette = 4,
    Evidenza = 5,
};

void ImpostaVoce(Voce voce);
Voce VoceCorrente();
void PilaVoce(Pila operazione);

// Saves the voice, and selects another unless that is Voce::Corrente.
class VoceTemporanea : Guardia {
public:
    explicit VoceTemporanea(Voce voce = Voce::Corrente) {
        PilaVoce(Pila::Salva);
        if (voce != Voce::Corrente) ImpostaVoce(voce);
    }
    ~VoceTemporanea() { PilaVoce(Pila::Ripristina); }
};

// The range of rate and volume.
constexpr int RegolazioneMinima = 1, RegolazioneMassima = 20;
// Both save the configuration and say the new value; 0 applies a value just stored.
void CambiaVelocita(int variazione);
void CambiaVolume(int variazione);
void InviaVolume();
// The rate in the Apollo's own steps, 1 to 9.
int GradinoApollo();
