// The screen beside the speech: the echo window, the stack of saved screens, the key box, magnification.
#pragma once

#include <string>
#include <string_view>

#include "speech/CODTASTI.h"
#include "speech/GUARDIA.h"

struct TastiLocali;

enum class OperazioneEco { Entra = -1, Azzera = 0, Salva = 2, Esci = 3, Prepara = 5 };
void GestisciFinestraEco(OperazioneEco operazione);
// How many dialogs are open, at least 1.
int ProfonditaFinestraEco();

// Saves the screen for the life of a dialog. One that is part of a form leaves the echo area as it is.
class FinestraDialogo : Guardia {
public:
    explicit FinestraDialogo(bool preparaEco = true) {
        GestisciFinestraEco(OperazioneEco::Salva);
        GestisciFinestraEco(OperazioneEco::Entra);
        if (preparaEco) GestisciFinestraEco(OperazioneEco::Prepara);
    }
    ~FinestraDialogo() { GestisciFinestraEco(OperazioneEco::Esci); }
};

// Column 0 starts a new line. Returns the column of the next character.
int EcoCarattere(char carattere, int colonna);
void ImpostaColoreTesto(int colore);

void MostraRiquadroTasti(const TastiLocali& tasti);
// The key on the line of the key box that was last clicked, else the default.
TastoPremuto TastoDaRiquadro(const TastiLocali& tasti, CodiceTasto predefinito);
std::string DescriviTastoAiuto(std::string_view voce, std::string_view tastoProprio, bool letteraSemplice);

void ApplicaIngrandimento();
void ScriviIngrandito(std::string_view testo);
void DisegnaCarattereGrande(char carattere, int rigaGrande, int colonnaGrande, int colore);
