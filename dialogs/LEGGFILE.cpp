#include "dialogs/LEGGFILE.h"

#include <algorithm>

#include "dialogs/AVVISI.h"
#include "dialogs/FILESEQ.h"
#include "dialogs/FORMATO.h"
#include "dialogs/NAVIGA.h"
#include "dialogs/SUBMENU.h"
#include "speech/FILEDOS.h"
#include "speech/LETTURA.h"
#include "speech/SUBSCHER.h"
#include "speech/TESTO.h"
#include "speech/VIDEO.h"

namespace {

void MostraTesto(std::string_view testo) {
    PreparaSchermoLettura();
    ScriviPorzione(testo, 1, Lunghezza(testo), Colore::Normale);
    PosizionaCursore(1, 1, Cursore::Nascosto);
}

void ServiTastoLettore(Navigazione& nav) {
    const CodiceTasto tasto = nav.tasto.codice;
    if (tasto == Tasto::F1) {
        LeggiFile(FileGuida("LUNGLET1"), Voce::Messaggi);
    } else if (tasto == Tasto::F2) {
        MenuFile tasti{.nome = FileGuida("LUNGLET2"),
                       .titolo = "tasti lettura",
                       .modo = ModoMenu::Lista,
                       .tipo = TipoElenco::Tasti};
        MenuDaFile(tasti);
    } else if (tasto == Tasto::PaginaSopra || tasto == Tasto::Control(Tasto::Inizio)) {
        nav.posizione = 1;
    }
}

void PercorriTesto(std::string_view testo, bool annidato) {
    Navigazione nav{.testo = testo, .ultimo = Lunghezza(testo), .opzioni = OpzioneUnita::Testo};
    // With speech off a reading takes no time, and the text would be gone before it could be seen.
    if (LivelloParlato == Parlato::Spento) nav.unita = Unita::Nessuna;
    for (;;) {
        NavigaTesto(nav);
        if (nav.stato == StatoNavigazione::TastoPerChiamante && !annidato) {
            ServiTastoLettore(nav);
        } else if (nav.stato >= StatoNavigazione::FuoriTesto && nav.posizione == 0) {
            MostraMessaggio("Inìzio testo", Voce::Messaggi);
            nav.posizione = 1;
        } else {
            return;
        }
        nav.stato = StatoNavigazione::Nulla;
        nav.direzione = 0;
    }
}

}  // namespace

std::string FileGuida(std::string_view nome) {
    return CartellaProgrammi + "GUIDA\\" + std::string(nome) + ".HLP";
}

void LeggiFile(std::string_view nome, Voce voce, bool annidato) {
    EsitoFile = Esito::Fatto;
    const std::string testo = CaricaBloccoFile(nome);
    if (EsitoFile == Esito::Fatto) LeggiTesto(testo, voce, annidato);
}

void LeggiTesto(std::string_view testo, Voce voce, bool annidato) {
    if (testo.empty()) return;
    const FinestraDialogo finestra{false};
    const VoceTemporanea voceLettura{voce};
    const ValoreTemporaneo automatico(TestoAutomatico, false);
    // A menu below may have made Right and Left its Enter and Esc.
    const ValoreTemporaneo frecce(ModoFrecceMenu, std::min(ModoFrecceMenu, Frecce::Confermano));
    MostraTesto(testo);
    SegnaleErrore();
    PercorriTesto(testo, annidato);
    SegnaleErrore();
}

void LeggiRighe(const std::vector<std::string>& righe, TipoElenco tipo) {
    MostraTesto(TestoDelleRighe(righe));
    std::optional<VoceTemporanea> voce;
    if (tipo != TipoElenco::Normale) voce.emplace();
    SegnaleErrore();
    const bool interrotta = std::ranges::any_of(righe, [&](const std::string& riga) {
        ParlaPerTipo(riga, tipo);
        return ControllaInterruzione();
    });
    // The signal flushes the keyboard, but the key that stopped the reading is the caller's.
    const auto tasto = interrotta ? LeggiTasto() : std::nullopt;
    SegnaleErrore();
    if (tasto) RimettiTasto(*tasto);
}

void PreparaSchermoLettura() {
    GestisciFinestraEco(OperazioneEco::Prepara);
    ScorriFinestra(1, 1, std::min(RigheSchermo - 1, 25), ColonneSchermo, 0);
}
