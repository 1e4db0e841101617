#include "standins/servizi/AIUTI.h"

#include "dialogs/AVVISI.h"
#include "dialogs/LEGGFILE.h"
#include "speech/FILEDOS.h"
#include "speech/NUMLETT.h"
#include "speech/ORARIO.h"
#include "speech/SUBAUDIO.h"
#include "speech/TESTO.h"

namespace {

constexpr int CampoIllimitato = 32767;

std::string FileGuida(std::string_view nome) {
    return CartellaProgrammi + "GUIDA\\" + std::string(nome) + ".HLP";
}

}  // namespace

void AnnunciaMenu(std::string_view richiesta) {
    const auto parti = Dividi(richiesta, "|");
    const int quante = std::ssize(parti);
    if (quante < 6) return;
    // The title may hold bars of its own.
    std::string titolo = parti[2];
    for (int i = 3; i < quante - 3; ++i) titolo += "|" + parti[i];
    const int voci = ValoreIntero(parti[0]);
    ParlaTesto("Ti trovi in " + parti[quante - 2] + parti[quante - 3] + " a" +
               (voci == 1 ? " voce unica" : TestoNumero(voci) + " voci") + ", intitolat" + parti.back() +
               ": " + titolo + ".");
}

void AnnunciaCampo(std::string_view richiesta) {
    const int virgola = Posizione(richiesta, ",");
    const int massimo = ValoreIntero(Sinistra(richiesta, virgola - 1));
    const bool illimitato = massimo <= 0 || massimo >= CampoIllimitato;
    Annuncia("Campo: " + Porzione(richiesta, virgola + 1) + "," +
             (illimitato ? " illimitàto" : TestoNumero(massimo) + " caràtteri") + ".");
}

void AnnunciaNumero(std::string_view richiesta) {
    const std::string testo = Rifila(richiesta);
    const int spazio = Posizione(testo, " ");
    Annuncia(spazio == 0 ? "Campo vuoto." : NumeroInLettere(Valore(Porzione(testo, spazio))) + ".");
}

void AnnunciaData() {
    MostraMessaggio("Oggi è il giorno: " + DataInParole(DataCorrente()), Voce::Messaggi);
}

void LeggiGuida(std::string_view contesto) {
    for (const auto& file : {FileGuida(contesto), FileGuida("GENERALE")}) {
        if (DimensioneFile(file) > 0) return LeggiFile(file);
    }
    Annuncia("Guida non disponìbile.", Annuncio::Errore);
}
