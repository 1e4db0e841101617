// Writing straight on the screen, the cursor and the mouse pointer. Rows and columns count from 1, and
// whatever falls outside the usable rows is clipped.
#pragma once

#include <string_view>

#include "platform/video.h"

namespace Colore {
constexpr int Normale = 0x07, Attenuato = 0x08, Giallo = 0x0E, Bianco = 0x0F, Magenta = 0x05;
constexpr int GrigioSuBlu = 0x17, NeroSuCiano = 0x30, NeroSuGrigio = 0x70, GialloSuGrigio = 0x7E;
constexpr int BiancoSuMagenta = 0x5F, GialloSuMarrone = 0x6E;
}  // namespace Colore

void ImpostaColonne(int colonne);
// Rows 1 to righe - 1 can be written; 0 turns the direct writers off.
void ImpostaRighe(int righe);

constexpr int RigaSeguente = 0;
// Stress marks inside words and speech marks are not shown.
void ScriviSchermo(std::string_view testo, int riga, int colonna, int colore);
// From the top left corner of the screen.
void ScriviPorzione(std::string_view testo, int da, int a, int colore);
void ColoraCampo(int riga, int colonna, int quante, int colore);

struct Riquadro {
    int riga = 1;
    int colonna = 1;
    int altezza = 0;
    int larghezza = 0;
    int stacco = 0;  // columns of the top line left for a title
    int colore = Colore::Normale;
};
void DisegnaRiquadro(const Riquadro& riquadro);
// Up (righe > 0) or down; 0 clears the window.
void ScorriFinestra(int alto, int sinistra, int basso, int destra, int righe);
void PulisciSchermo();

enum class Cursore { Nascosto, Normale, Mezzo, SottoUltimaRiga };
void PosizionaCursore(int riga, int colonna, Cursore forma);
// Position and shape.
machine::Cursor LeggiCursore();
void RipristinaCursore(const machine::Cursor& cursore);

void NascondiMouse();

// How the character at a position is shown; 0 for the speech mark.
char CarattereVisibile(std::string_view testo, int posizione);
