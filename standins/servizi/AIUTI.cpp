/*
 * Takes apart the request texts that other programs send and speaks the sentence made from them,
 * or reads a help file. Each function does its work alone and hands nothing back.
 */
#include "standins/servizi/AIUTI.h"

#include "dialogs/AVVISI.h"
#include "dialogs/LEGGFILE.h"
#include "dialogs/MENU.h"
#include "dialogs/SUBCAMPO.h"
#include "speech/FILEDOS.h"
#include "speech/NUMLETT.h"
#include "speech/ORARIO.h"
#include "speech/SUBAUDIO.h"
#include "speech/TESTO.h"

void AnnunciaMenu(std::string_view richiesta) {
    const auto parti = Dividi(richiesta, "|");
    const int quante = std::ssize(parti);
    if (quante < 6) return;
    // The title may hold bars of its own.
    std::string titolo = parti[2];
    // The last three parts are fixed, so the title is whatever lies between. With seven parts,
    // parts 2 and 3 are joined to "A|B" and part 4 is the word.
    for (int i = 3; i < quante - 3; ++i) titolo += "|" + parti[i];
    ParlaTesto(FraseDelMenu(titolo, ValoreIntero(parti[0]), parti[quante - 3] == "lista"));
}

void AnnunciaCampo(std::string_view richiesta) {
    // Positions count from 1: in "40,Nome" the comma is at 3, the length is the two characters
    // before it and the label starts at 4.
    const int virgola = Posizione(richiesta, ",");
    const int massimo = ValoreIntero(Sinistra(richiesta, virgola - 1));
    Annuncia(FraseDelCampo(Porzione(richiesta, virgola + 1), massimo) + ".");
}

void AnnunciaNumero(std::string_view richiesta) {
    const std::string testo = Rifila(richiesta);
    // A request whose value is empty has no blank left after trimming, which tells an empty field
    // from a zero.
    const int spazio = Posizione(testo, " ");
    Annuncia(spazio == 0 ? "Campo vuoto." : NumeroInLettere(Valore(Porzione(testo, spazio))) + ".");
}

void AnnunciaData() {
    MostraMessaggio("Oggi è il giorno: " + DataInParole(DataCorrente()), Voce::Messaggi);
}

void LeggiGuida(std::string_view contesto) {
    // The first file with something in it is read and ends the search; the error is heard only
    // when neither has content.
    for (const auto& file : {FileGuida(contesto), FileGuida("GENERALE")}) {
        if (DimensioneFile(file) > 0) return LeggiFile(file);
    }
    Annuncia("Guida non disponìbile.", Annuncio::Errore);
}
