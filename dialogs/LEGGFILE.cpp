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

// A file is read a block at a time, so that no text, however large, has to be held whole. Each block but the
// last ends after a line end, or else after a blank, when it has one.
class Pagine {
public:
    Pagine(std::string_view nome, std::string primo) : nome_(nome), blocco_(std::move(primo)) {}

    std::string_view Blocco() const { return blocco_; }
    bool Avanti() {
        const std::int64_t seguente = inizi_.back() + Lunghezza(blocco_);
        if (seguente > dimensione_ || !Carica(seguente)) return false;
        inizi_.push_back(seguente);
        return true;
    }
    bool Indietro() {
        if (inizi_.size() < 2 || !Carica(inizi_[inizi_.size() - 2])) return false;
        inizi_.pop_back();
        return true;
    }
    bool AllInizio() {
        if (inizi_.size() < 2 || !Carica(1)) return false;
        inizi_.resize(1);
        return true;
    }

    static std::string Leggi(std::string_view nome, std::int64_t da) {
        std::string blocco = CaricaBloccoFile(nome, da, BloccoLettura);
        if (Lunghezza(blocco) < BloccoLettura) return blocco;
        if (const std::size_t capo = blocco.rfind('\n'); capo != std::string::npos) {
            blocco.resize(capo + 1);
        } else if (const auto spazio = std::ranges::find_if(blocco.rbegin(), blocco.rend(), SeparaParole);
                   spazio != blocco.rend()) {
            // A text without line ends is not cut in the middle of a word either.
            blocco.erase(spazio.base(), blocco.end());
        }
        return blocco;
    }

private:
    static constexpr std::int64_t BloccoLettura = 1 << 20;

    bool Carica(std::int64_t da) {
        std::string blocco = Leggi(nome_, da);
        if (EsitoFile != Esito::Fatto || blocco.empty()) return false;
        blocco_ = std::move(blocco);
        MostraTesto(blocco_);
        return true;
    }

    std::string nome_;
    std::int64_t dimensione_ = DimensioneFile(nome_);
    std::vector<std::int64_t> inizi_ = {1};
    std::string blocco_;
};

void CambiaBlocco(Navigazione& nav, std::string_view blocco, int posizione) {
    nav.testo = blocco;
    nav.ultimo = Lunghezza(blocco);
    nav.posizione = posizione;
}

// Where a movement back from the start of a block lands in the block before, which ends with a line end: a
// word is the last one before it.
int UltimaPosizione(std::string_view blocco, Unita unita) {
    int posizione = Lunghezza(blocco);
    if (unita == Unita::Parola) {
        while (posizione > 1 && SeparaParole(CarattereIn(blocco, posizione))) --posizione;
    }
    return posizione;
}

void ServiTastoLettore(Navigazione& nav, Pagine* pagine) {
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
        if (pagine && pagine->AllInizio()) CambiaBlocco(nav, pagine->Blocco(), 1);
        nav.posizione = 1;
    }
}

void PercorriTesto(std::string_view testo, bool annidato, Pagine* pagine = nullptr) {
    Navigazione nav{.testo = testo, .ultimo = Lunghezza(testo), .opzioni = OpzioneUnita::Testo};
    // With speech off a reading takes no time, and the text would be gone before it could be seen.
    if (LivelloParlato == Parlato::Spento) nav.unita = Unita::Nessuna;
    for (;;) {
        NavigaTesto(nav);
        const bool fuori = nav.stato >= StatoNavigazione::FuoriTesto;
        if (nav.stato == StatoNavigazione::TastoPerChiamante && !annidato) {
            ServiTastoLettore(nav, pagine);
        } else if (fuori && nav.posizione > nav.ultimo && pagine && pagine->Avanti()) {
            // The reading goes on into the next block as it would have gone on in this one.
            CambiaBlocco(nav, pagine->Blocco(), 1);
        } else if (fuori && nav.posizione == 0 && pagine && pagine->Indietro()) {
            CambiaBlocco(nav, pagine->Blocco(), UltimaPosizione(pagine->Blocco(), nav.unita));
        } else if (fuori && nav.posizione == 0) {
            MostraMessaggio("Inìzio testo", Voce::Messaggi);
            nav.posizione = 1;
        } else {
            return;
        }
        nav.stato = StatoNavigazione::Nulla;
        nav.direzione = 0;
    }
}

// Around the reading of a text or of a file.
void Leggi(std::string_view testo, Voce voce, bool annidato, Pagine* pagine) {
    if (testo.empty()) return;
    const FinestraDialogo finestra{false};
    const VoceTemporanea voceLettura{voce};
    const ValoreTemporaneo automatico(TestoAutomatico, false);
    // A menu below may have made Right and Left its Enter and Esc.
    const ValoreTemporaneo frecce(ModoFrecceMenu, std::min(ModoFrecceMenu, Frecce::Confermano));
    MostraTesto(testo);
    SegnaleErrore();
    PercorriTesto(testo, annidato, pagine);
    SegnaleErrore();
}

}  // namespace

std::string FileGuida(std::string_view nome) {
    return CartellaProgrammi + "GUIDA\\" + std::string(nome) + ".HLP";
}

void LeggiFile(std::string_view nome, Voce voce, bool annidato) {
    EsitoFile = Esito::Fatto;
    Pagine pagine(nome, Pagine::Leggi(nome, 1));
    if (EsitoFile == Esito::Fatto) Leggi(pagine.Blocco(), voce, annidato, &pagine);
}

void LeggiTesto(std::string_view testo, Voce voce, bool annidato) {
    Leggi(testo, voce, annidato, nullptr);
}

void LeggiRighe(const std::vector<std::string>& righe, TipoElenco tipo) {
    MostraTesto(TestoDelleRighe(righe));
    std::optional<VoceTemporanea> voce;
    if (tipo != TipoElenco::Normale) voce.emplace();
    // What waits was typed before the reading could be heard. What is still being typed is aimed past the
    // reading, which it interrupts: the start of a reading refuses no key, so it drops no burst.
    SvuotaTastiera();
    SegnalePasso();
    const bool interrotta = std::ranges::any_of(righe, [&](const std::string& riga) {
        ParlaPerTipo(riga, tipo);
        return ControllaInterruzione();
    });
    // The key that stopped the reading is the caller's, and so is what was typed with it.
    if (!interrotta) return SegnaleErrore();
    SegnalePasso();
}

void PreparaSchermoLettura() {
    GestisciFinestraEco(OperazioneEco::Prepara);
    ScorriFinestra(1, 1, std::min(RigheSchermo - 1, 25), ColonneSchermo, 0);
}
