/*
 * Paints the records as a table under a title, a row of field names and a ruled line, and keeps
 * one cell highlighted. Disponi computes the columns and the first window of rows, and has to run
 * before the other methods. Evidenzia then follows PosizioneRecord and the chosen field, scrolling
 * the table when either is out of view. The record in hand is painted from memory and the others
 * from the file, so changes not yet stored are visible.
 */
#include "archives/GRIGLIA.h"

#include <algorithm>
#include <utility>

#include "archives/FILEDBF.h"
#include "archives/STATO.h"
#include "archives/VALORI.h"
#include "dialogs/COMUNE.h"
#include "speech/TESTO.h"
#include "speech/VIDEO.h"

namespace {

constexpr int RigaTitolo = 1, RigaNomi = 2, RigaFilo = 3, PrimaRigaDati = 4, ColoreTitolo = 0x43;

// The last row of the screen belongs to the echo of speech.
int RigheVisibili() {
    // On a screen of 25 rows the data take rows 4 to 24, which are 21.
    return std::max(RigheSchermo - PrimaRigaDati, 1);
}

int LarghezzaColonna(const CampoArchivio& campo) {
    // Measured on a blank value put through the same formatting as the cells, because the form
    // shown may differ in length from the stored one.
    return Lunghezza(FormattaPerVisione(campo, Spazi(campo.lunghezza)));
}

void ScriviCella(std::string_view testo, int riga, int colonna, int colore) {
    // Cuts what falls off the left edge: at column -2 the first 3 characters are skipped and the
    // rest starts at column 1.
    const int tagliati = std::max(1 - colonna, 0);
    colonna += tagliati;
    if (colonna <= ColonneSchermo)
        ScriviSchermo(Porzione(testo, tagliati + 1, ColonneSchermo - colonna + 1), riga, colonna, colore);
}

void TitoloCentrato(std::string_view testo, int riga, int colore) {
    ScriviSchermo(Spazi(ColonneSchermo), riga, 1, colore);
    // On 80 columns a text of 20 starts at 31, with 30 blanks on each side; a longer one than the
    // screen starts at 1.
    ScriviCella(testo, riga, std::max((ColonneSchermo - Lunghezza(testo) + 2) / 2, 1), colore);
}

}  // namespace

void Griglia::Disponi() {
    colonne_.clear();
    int inizio = 1;
    for (int n = 1; n <= NumeroCampi(); ++n) {
        const bool mostrato = CarattereIn(Corrente().campiConsultati, n) == StatoVoce::Selezionata;
        const int larghezza = std::max(Lunghezza(CampoNumero(n).nome), LarghezzaColonna(CampoNumero(n)));
        // A hidden field keeps an entry of width 0, so that the index in colonne_ always matches
        // the field number.
        colonne_.push_back({inizio, mostrato ? larghezza : 0});
        if (mostrato) inizio += larghezza + 1;
    }
    // The current record goes to the bottom: with 21 rows, position 30 shows 10 to 30. A new
    // record lies beyond the count, hence the larger of the two below.
    primaRigaTabella_ = std::max(PosizioneRecord - RigheVisibili() + 1, 1);
    ultimaRigaTabella_ =
        std::min(primaRigaTabella_ + RigheVisibili() - 1, std::max(Corrente().numeroRecord, PosizioneRecord));
    // Position 0 means that no cell is highlighted yet, and ColoraCella then does nothing.
    scostamentoColonne_ = posizioneEvidenziata_ = 0;
    TitoloCentrato("Archivio: " + Corrente().titolo, RigaTitolo, ColoreTitolo);
    DisegnaTutto();
}

void Griglia::Evidenzia(int campo) {
    // The old cell must lose its colour before the scrolling, while the offsets still match what
    // is on the screen.
    ColoraCella(Colore::GrigioSuBlu);
    SeguiRecord();
    SeguiCampo(campo);
    posizioneEvidenziata_ = PosizioneRecord;
    campoEvidenziato_ = campo;
    ColoraCella(Colore::NeroSuCiano);
    PosizionaCursore(Riga(), Colonna(campo), Cursore::Normale);
}

void Griglia::AggiornaCella(int campo) {
    ScriviCella(AllineaSinistra(FormattaPerVisione(CampoNumero(campo), ValoreInMano(campo)),
                                colonne_[campo - 1].larghezza),
                Riga(), Colonna(campo), Colore::NeroSuCiano);
}

void Griglia::AggiornaRiga() const {
    // The whole row is painted in the plain colour, the highlighted cell included, until Evidenzia
    // or AggiornaCella colours it again.
    DisegnaRigheTabella(PosizioneRecord, PosizioneRecord);
}

int Griglia::Riga() const {
    return PosizioneRecord - primaRigaTabella_ + PrimaRigaDati;
}

int Griglia::Colonna(int campo) const {
    return colonne_[campo - 1].inizio - scostamentoColonne_;
}

void Griglia::DisegnaRiga(int riga, const std::vector<std::string>& celle, char separatore,
                          char ultimoSeparatore) const {
    // The last field shown takes the closing separator. With no field selected this is 0 and
    // nothing is drawn.
    const int ultimo = UltimaPosizione(Corrente().campiConsultati, {&StatoVoce::Selezionata, 1});
    for (int campo = 1; campo <= ultimo && Colonna(campo) <= ColonneSchermo; ++campo) {
        const int larghezza = colonne_[campo - 1].larghezza;
        if (larghezza == 0) continue;
        ScriviCella(
            AllineaSinistra(celle[campo - 1], larghezza) + (campo == ultimo ? ultimoSeparatore : separatore),
            riga, Colonna(campo), Colore::GrigioSuBlu);
    }
}

void Griglia::DisegnaRigheTabella(int prima, int ultima) const {
    // A first position greater than the last paints nothing, and SeguiRecord relies on this.
    for (int posizione = prima; posizione <= ultima; ++posizione) {
        Valori celle = posizione == PosizioneRecord ? ValoriRecord : LeggiRecord(posizione).valori;
        for (int n = 1; n <= NumeroCampi(); ++n)
            celle[n - 1] = FormattaPerVisione(CampoNumero(n), celle[n - 1]);
        DisegnaRiga(posizione - primaRigaTabella_ + PrimaRigaDati, celle, '│', '│');
    }
}

void Griglia::DisegnaTutto() const {
    ScorriFinestra(RigaNomi, 1, RigheSchermo - 1, ColonneSchermo, 0);
    std::vector<std::string> nomi, fili;
    for (int n = 1; n <= NumeroCampi(); ++n) {
        nomi.push_back(CampoNumero(n).nome);
        fili.push_back(Ripeti('─', colonne_[n - 1].larghezza));
    }
    DisegnaRiga(RigaNomi, nomi, '│', '│');
    DisegnaRiga(RigaFilo, fili, '┼', '┤');
    DisegnaRigheTabella(primaRigaTabella_, ultimaRigaTabella_);
}

// Only the rows that come into view are painted.
void Griglia::SeguiRecord() {
    // Moves the window as little as possible: with 21 rows from 10 to 30, position 31 makes it
    // start at 11 and position 9 makes it start at 9.
    const int prima = std::clamp(primaRigaTabella_, PosizioneRecord - RigheVisibili() + 1, PosizioneRecord);
    const int ultima = std::min(prima + RigheVisibili() - 1, std::max(ultimaRigaTabella_, PosizioneRecord));
    const int primaDiPrima = std::exchange(primaRigaTabella_, prima);
    const int ultimaDiPrima = std::exchange(ultimaRigaTabella_, ultima);
    if (const int scarto = prima - primaDiPrima) {
        ScorriFinestra(PrimaRigaDati, 1, RigheSchermo - 1, ColonneSchermo,
                       std::abs(scarto) < RigheVisibili() ? scarto : 0);
    }
    // The first call paints rows that appeared above, the second those below; after a move by one
    // row, only one of them has a row to paint.
    DisegnaRigheTabella(prima, std::min(primaDiPrima - 1, ultima));
    DisegnaRigheTabella(std::max(ultimaDiPrima + 1, prima), ultima);
}

// Of a column wider than the screen it is the start that shows.
void Griglia::SeguiCampo(int campo) {
    const auto [inizio, larghezza] = colonne_[campo - 1];
    int scostamento = scostamentoColonne_;
    // On 80 columns, a column starting at 70 and 20 wide needs an offset of 10 and then fills 60
    // to 79, leaving 80 for its separator.
    if (inizio + larghezza - 1 > ColonneSchermo + scostamento)
        scostamento = inizio + larghezza - ColonneSchermo;
    // Tested second, so it prevails for a column that is too wide. The offset leaves the previous
    // separator at column 1, or is 0 for the first column.
    if (inizio - scostamento < 1) scostamento = std::max(inizio - 2, 0);
    if (std::exchange(scostamentoColonne_, scostamento) != scostamento) DisegnaTutto();
}

void Griglia::ColoraCella(int colore) const {
    // The row and column are worked out from the current offsets, so a call is right only while
    // the screen agrees with them.
    if (posizioneEvidenziata_ == 0) return;
    const int colonna = Colonna(campoEvidenziato_);
    ColoraCampo(posizioneEvidenziata_ - primaRigaTabella_ + PrimaRigaDati, colonna,
                std::min(colonne_[campoEvidenziato_ - 1].larghezza, ColonneSchermo - colonna + 1), colore);
}
