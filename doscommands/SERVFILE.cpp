#include "doscommands/SERVFILE.h"

#include "dialogs/AVVISI.h"
#include "dialogs/CODICI.h"
#include "dialogs/DOMANDA.h"
#include "dialogs/FORMATO.h"
#include "doscommands/ASCOLTO.h"
#include "filemanager/CANCELLA.h"
#include "filemanager/FILESEL.h"
#include "speech/SUBAUDIO.h"
#include "speech/TESTO.h"

namespace {

constexpr CodiceTasto TastoTotale = Tasto::F5;

std::int64_t ByteDellaLista(const SorgenteVoci& lista) {
    std::int64_t totale = 0;
    for (int n = 1; n <= lista.Conta(); ++n) totale += FileDellaLista(lista, n).dimensione;
    return totale;
}

// DaScegliere after Esc.
Servizio ScegliServizio(const SorgenteVoci& lista) {
    const std::string quanti = TestoNumero(lista.Conta());
    ParlaTesto("Selezionàti" + quanti + " ≡file.");
    Menu menu{
        .titolo = "operaziòne su" + quanti + " ≡file selezionàti.",
        .voci = {"Copiàre", "Spostàre", "", "Cancellàre", "",
                 "Ascoltàre" + Parte::Dettagli + "Ascòlto di ≡file sonòri, mediànte una ≡sound ≡blaster",
                 "Elencàre" + Parte::Dettagli +
                     "Lettura dei nomi dei ≡file selezionàti, e successivo ritorno a questo menù"},
        .tastiLocali = {{"5: ≡Byte totàli selezionàti"}}};
    for (;;) {
        const CodiceTasto tasto = ScegliVoceMenu(menu);
        if (tasto == Tasto::Esc) return Servizio::DaScegliere;
        if (tasto == Tasto::Invio) return static_cast<Servizio>(menu.scelta);
        if (tasto == TastoTotale)
            MostraMessaggio("≡Byte totàli selezionàti: " + FormattaNumero(ByteDellaLista(lista)));
    }
}

void CancellaLista(const SorgenteVoci& lista) {
    SegnaleErrore();
    if (!Conferma("Conférmi di volér cancellàre" + TestoNumero(lista.Conta()) + " ≡file")) return;
    bool qualcuno = false;
    for (int n = 1; n <= lista.Conta(); ++n) {
        const Cancellazione esito = TentaCancellazione(lista.Voce(n));
        if (esito == Cancellazione::Rinuncia)
            return Annuncia("Cancellazione ≡file interrotta", Annuncio::Errore);
        qualcuno = qualcuno || esito == Cancellazione::Fatta;
    }
    if (!qualcuno) return;
    ParlaTesto("≡File cancellàti.");
    SegnaleErrore();
}

}  // namespace

void ServiziFileSelezionati(Servizio servizio) {
    const SorgenteVoci lista = LeggiFileSelezionati();
    if (servizio == Servizio::DaScegliere) servizio = ScegliServizio(lista);
    for (; servizio == Servizio::Elencare; servizio = ScegliServizio(lista))
        MenuDeiSelezionati(lista, ModoMenu::Lista);

    if (servizio == Servizio::Cancellare) CancellaLista(lista);
    if (servizio == Servizio::Ascoltare) AscoltaFile(lista);
    ParametroNumerico = 0;
    if (servizio == Servizio::Copiare || servizio == Servizio::Spostare) {
        ParametroNumerico = servizio == Servizio::Copiare ? CodiceComandi::Copia : CodiceComandi::Sposta;
        ParametroTesto = Cifre(ByteDellaLista(lista));
    }
}
