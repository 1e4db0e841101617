#include "speech/VIDEO.h"

#include <algorithm>
#include <cstdlib>

#include "speech/TESTO.h"

namespace {

using machine::video::screen;

constexpr int UltimaRigaCursore = 25;

int ColonneDirette = 80;
int RigheDirette = 22;
int UltimaRigaScritta = 0;

bool RigaScrivibile(int riga) {
    return riga >= 1 && riga < RigheDirette;
}

void ScriviCella(int riga, int colonna, char carattere, int colore) {
    if (RigaScrivibile(riga)) screen().put(riga, colonna, {carattere, static_cast<std::uint8_t>(colore)});
}

// A text that reaches the right edge goes on in the next row. Returns the last row that it was written in.
int ScriviCaratteri(std::string_view testo, int riga, int colonna, int colore) {
    for (int i = 1; i <= Lunghezza(testo) && riga < RigheDirette; ++i) {
        const char carattere = CarattereIn(testo, i);
        if (carattere == '\n') {
            ++riga;
        } else if (carattere == '\r') {
            colonna = 1;
        } else if (carattere != Marca) {
            if (colonna > ColonneDirette) {
                ++riga;
                colonna = 1;
            }
            ScriviCella(riga, colonna++, CarattereVisibile(testo, i), colore);
        }
    }
    return riga;
}

void DisegnaLato(int riga, int da, int a, char primo, char ultimo, int colore) {
    for (int colonna = da; colonna < a; ++colonna)
        ScriviCella(riga, colonna, colonna == da ? primo : '─', colore);
    ScriviCella(riga, a, ultimo, colore);
}

}  // namespace

void ImpostaColonne(int colonne) {
    ColonneDirette = colonne;
}

void ImpostaRighe(int righe) {
    RigheDirette = righe;
}

void ScriviSchermo(std::string_view testo, int riga, int colonna, int colore) {
    if (riga == RigaSeguente) riga = UltimaRigaScritta + 1;
    if (RigaScrivibile(riga)) UltimaRigaScritta = ScriviCaratteri(testo, riga, colonna, colore);
}

void ScriviPorzione(std::string_view testo, int da, int a, int colore) {
    da = std::max(da, 1);
    if (da <= std::min(a, Lunghezza(testo))) ScriviCaratteri(testo.substr(da - 1, a - da + 1), 1, 1, colore);
}

void ColoraCampo(int riga, int colonna, int quante, int colore) {
    for (; quante > 0 && RigaScrivibile(riga); --quante) {
        ScriviCella(riga, colonna, screen().get(riga, colonna).character, colore);
        if (++colonna > ColonneDirette) {
            ++riga;
            colonna = 1;
        }
    }
}

void DisegnaRiquadro(const Riquadro& riquadro) {
    const auto& [alto, sinistra, altezza, larghezza, stacco, colore] = riquadro;
    const int basso = alto + altezza - 1, destra = sinistra + larghezza - 1;
    if (stacco < larghezza) DisegnaLato(alto, sinistra + stacco, destra, stacco ? '─' : '┌', '┐', colore);
    for (int riga = std::max(alto + 1, 1); riga < std::min(basso, RigheDirette); ++riga) {
        ScriviCella(riga, sinistra, '│', colore);
        for (int colonna = sinistra + 1; colonna < destra; ++colonna) {
            // What was written black on black is revealed by the box.
            const machine::Cell cella = screen().get(riga, colonna);
            ScriviCella(riga, colonna, cella.attribute == 0 ? cella.character : ' ', colore);
        }
        ScriviCella(riga, destra, '│', colore);
    }
    DisegnaLato(basso, sinistra, destra, '└', '┘', colore);
}

void ScorriFinestra(int alto, int sinistra, int basso, int destra, int righe) {
    const int colore =
        righe == 0 ? Colore::Normale : screen().get(righe > 0 ? basso : alto, destra).attribute;
    screen().scroll(alto, sinistra, basso, destra, std::abs(righe) > basso - alto ? 0 : righe, colore);
}

void PulisciSchermo() {
    screen().clear();
}

void PosizionaCursore(int riga, int colonna, Cursore forma) {
    using enum machine::CursorShape;
    constexpr machine::CursorShape forme[] = {hidden, line, half, thin};
    if (forma == Cursore::SottoUltimaRiga) {
        riga = UltimaRigaScritta + 1;
        colonna = 1;
    }
    machine::Cursor& cursore = screen().cursor;
    if (riga >= 1 && riga <= UltimaRigaCursore && colonna >= 1 && colonna <= ColonneDirette) {
        cursore.row = riga;
        cursore.column = colonna;
    }
    cursore.shape = forme[static_cast<int>(forma)];
}

machine::Cursor LeggiCursore() {
    return screen().cursor;
}

void RipristinaCursore(const machine::Cursor& cursore) {
    // The screen may have become smaller since the cursor was saved.
    screen().cursor = {std::min(cursore.row, screen().rows), std::min(cursore.column, screen().columns),
                       cursore.shape};
}

void NascondiMouse() {
    machine::video::showMouse(false);
}

char CarattereVisibile(std::string_view testo, int posizione) {
    constexpr std::string_view accentate = "àèéìòù", semplici = "aeeiou";
    const char carattere = CarattereIn(testo, posizione);
    if (carattere == Marca) return '\0';
    const auto vocale = accentate.find(carattere);
    return vocale != accentate.npos && Lettera(CarattereIn(testo, posizione + 1)) ? semplici[vocale]
                                                                                  : carattere;
}
