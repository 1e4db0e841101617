// The table of records on the screen: a row for each record, a column for each consulted field.
#pragma once

#include <string>
#include <vector>

class Griglia {
public:
    // Lays the columns out and paints everything, down to the record in hand.
    void Disponi();
    // Brings the cell of that field of the record in hand into view, and marks it as the current one.
    void Evidenzia(int campo);
    // Shows the value that the field has now.
    void AggiornaCella(int campo);
    void AggiornaRiga() const;

    int Riga() const;
    int Colonna(int campo) const;

private:
    struct ColonnaTabella {
        int inizio = 0;
        int larghezza = 0;  // 0 for a field that is not shown
    };

    void DisegnaRiga(int riga, const std::vector<std::string>& celle, char separatore,
                     char ultimoSeparatore) const;
    void DisegnaRigheTabella(int prima, int ultima) const;
    void DisegnaTutto() const;
    void SeguiRecord();
    void SeguiCampo(int campo);
    void ColoraCella(int colore) const;

    std::vector<ColonnaTabella> colonne_;
    int primaRigaTabella_ = 1;  // the positions on the first row and on the last one painted
    int ultimaRigaTabella_ = 1;
    int scostamentoColonne_ = 0;
    int posizioneEvidenziata_ = 0;
    int campoEvidenziato_ = 0;
};
