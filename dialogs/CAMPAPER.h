// A field while it is open, and what the modules of the field editor do with it. For the library's own use.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "dialogs/DIALOGO.h"
#include "dialogs/SUBCAMPO.h"

struct CampoInCorso {
    Campo& campo;
    std::string& valore = campo.valore;
    int massimo = CampoIllimitato;
    std::string tipo;
    std::string etichetta;  // with its extra text

    bool nelModulo = false;  // drawn at its place in a form, not in a box
    int riga = 0;
    int colonna = 0;
    int larghezza = 1;
    int scostamento = 0;

    std::string valoreIniziale;
    int posizione = 1;
    bool inserisce = false;
    CodiceTasto tastoPrecedente = Tasto::Nessuno;
    std::optional<TastoPremuto> prossimoTasto;

    // The place after the last line is the value being typed, which is set aside while the user browses.
    struct Storico {
        std::vector<std::string> righe;
        std::size_t posto = 0;
        std::string digitato;
        bool cambiato = false;
    };
    std::optional<Storico> storico;

    bool Numerico() const { return tipo == "N"; }
    bool DiModulo() const { return campo.modulo != ModoModulo::Nessuno; }
};

// SUBCAMPO: the value on the screen and in the voice.
void DisegnaValore(CampoInCorso& aperto);
void ParlaValore(const CampoInCorso& aperto);
void AnnunciaFineScritto();
// Hands the key to the reading navigator. True when that is all there is to do with it.
bool MuoviNelValore(CampoInCorso& aperto, TastoPremuto& tasto);
// To the nearest position that the value has.
void VaiAllaPosizione(CampoInCorso& aperto, int posizione);

// CAMPMODI: changes to the value.
// Puts the text in place of `quanti` characters and moves after it. What does not fit is cut off, except in
// a number, which is refused whole.
bool SostituisciNelValore(CampoInCorso& aperto, int da, int quanti, std::string_view testo);
Uscita DigitaCarattere(CampoInCorso& aperto, char carattere);
void ChiediAlCalcolatore(CampoInCorso& aperto, int codice, std::string_view testo);
void ChiediNumeroAiServizi(CampoInCorso& aperto);
void CancellaCarattere(CampoInCorso& aperto);
void CancellaCaratterePrecedente(CampoInCorso& aperto);
void CancellaTratto(CampoInCorso& aperto, int da, int a);
void CompattaSpazi(CampoInCorso& aperto);
void AnnullaModifiche(CampoInCorso& aperto);

// CAMPAPPU: history and clipboard. False when there is no history to browse.
bool ScorriStorico(CampoInCorso& aperto, CodiceTasto codice);
Uscita ScambiaConAppunti(CampoInCorso& aperto);

// CAMPPARO: the word commands, by the letter pressed with Ctrl.
void ComandiParola(CampoInCorso& aperto, char comando);

// CAMPTAST: the keys.
Uscita ServiTasto(CampoInCorso& aperto, const TastoPremuto& tasto);
