// The wait for a key, and the hot keys that work in every dialog.

#include "speech/TASTI.h"

#include <set>

#include "dialogs/AVVISI.h"
#include "dialogs/FILESEQ.h"
#include "dialogs/GANCI.h"
#include "dialogs/LOCALI.h"
#include "dialogs/SHELL.h"
#include "dialogs/SUBFILE.h"
#include "speech/NUMLETT.h"
#include "speech/ORARIO.h"
#include "speech/SUBAUDIO.h"
#include "speech/TASTIERA.h"
#include "speech/TESTO.h"
#include "speech/VIDEO.h"

namespace {

using machine::ShiftState;
using Tasto::Alt, Tasto::Control, Tasto::Maiuscolo;
namespace shift = machine::shift;

constexpr ShiftState Modificatori = shift::either | shift::ctrl | shift::alt;
const std::string Servizi = "SERVIZI";

std::string ContestoCorrente;
std::vector<std::string> PilaContesti;
std::set<CodiceTasto> ComandiBloccati;
ShiftState ModificatoriUltimoTasto = 0;

// What becomes of a key once the hot keys have seen it.
enum class Seguito {
    AlChiamante,
    Consumato,
    RipetiDialogo,  // the caller gets F1, and speaks itself again
};

Seguito AnnunciaGiaInUso() {
    Annuncia(LivelloAssistenza == Assistenza::Massima
                 ? "Comàndo temporaneaménte disattivàto, perché è già in uso."
                 : "Già in uso.",
             Annuncio::Errore);
    return Seguito::AlChiamante;
}

Seguito EseguiServizio(int codice, Seguito seguito, std::string_view testo = {}) {
    if (ProgrammaCorrente == Servizi) return AnnunciaGiaInUso();
    EseguiProgrammaFiglio(Servizi, codice, testo);
    return seguito;
}

std::string FileMacro() {
    return CartellaProgrammi + "DATI\\MACRO.DAT";
}

void EseguiMacro() {
    const std::vector<std::string> righe = RigheDelFile(FileMacro());
    // The key still reaches the caller, whose error tone alone would not say why nothing ran.
    if (righe.empty() || righe.front().empty()) return Annuncia("Nessuna macro registrata.");
    BufferRisposte = righe.front();
    Annuncia("Esecuziòne macro");
}

void CommutaRegistrazione() {
    RegistraRisposte = !RegistraRisposte;
    if (RegistraRisposte) return Annuncia("Attivata registraziòne macro");
    if (BufferRisposte.empty()) return Annuncia("Disattivata registraziòne marco");
    if (!ScriviInteroFile(FileMacro(), std::exchange(BufferRisposte, "") + FineRiga,
                          FileDiLavoro::Cura::SuDisco))
        return AnnunciaFileNonScritto(FileMacro());
    Annuncia("Macro registrata");
}

Seguito EseguiComando(CodiceTasto codice, bool maiuscolo) {
    using enum Seguito;
    using namespace Tasto;
    if (ComandiBloccati.contains(codice)) return AnnunciaGiaInUso();
    switch (codice) {
        case Maiuscolo(F1): return EseguiServizio(CodiceServizi::GuidaVoce, RipetiDialogo, ContestoCorrente);
        case Control(F1):
            return EseguiServizio(CodiceServizi::GuidaContesto, RipetiDialogo, ContestoCorrente);
        case Control(F2): ListaTastiFissi(); return RipetiDialogo;
        case Control(F3):
            if (!maiuscolo) return EseguiServizio(CodiceServizi::Assistenza, RipetiDialogo);
            EseguiMacro();
            return AlChiamante;
        case Control(F4):
            if (!maiuscolo) return EseguiServizio(CodiceServizi::Appunti, RipetiDialogo);
            CommutaRegistrazione();
            return Consumato;
        case Control(F5):
        case Control(F6):
            (maiuscolo ? CambiaVolume : CambiaVelocita)(codice == Control(F5) ? -1 : 1);
            return Consumato;
        case Control(F7): return EseguiServizio(CodiceServizi::TabellaCaratteri, Consumato);
        case Alt(F7): return EseguiServizio(CodiceServizi::Data, Consumato);
        case Control(F8): return EseguiServizio(CodiceServizi::Avviso, Consumato);
        case Alt(F8): ParlaOra(false); return Consumato;
        case Control(F10): CommutaEffettiSonori(); return Consumato;
        case Control(F11):
            ParametroSecondario = ParametroNumerico;
            EseguiProgrammaFiglio("NAVROMEN", CodiceMenu::NuovaSessione, ProgrammaCorrente);
            return RipetiDialogo;
        default: return AlChiamante;
    }
}

bool ComandoAmmesso(CodiceTasto codice, TastiComando comandi) {
    const bool velocita = codice == Control(Tasto::F5) || codice == Control(Tasto::F6);
    return comandi == TastiComando::Tutti || (comandi == TastiComando::SenzaVelocita && !velocita);
}

CodiceTasto ConFrecceAttive(CodiceTasto codice) {
    switch (codice) {
        case Tasto::Sinistra: return Tasto::Esc;
        case Tasto::Destra: return Tasto::Invio;
        case Alt(Tasto::Sinistra): return Tasto::Sinistra;
        case Alt(Tasto::Destra): return Tasto::Destra;
        default: return codice;
    }
}

struct Interpretato {
    TastoPremuto tasto;
    bool consumato = false;
};

Interpretato Interpreta(TastoPremuto tasto, ShiftState modificatori, TastiComando comandi) {
    const bool maiuscolo = modificatori & shift::either;
    const Seguito seguito =
        ComandoAmmesso(tasto.codice, comandi) ? EseguiComando(tasto.codice, maiuscolo) : Seguito::AlChiamante;
    ModificatoriUltimoTasto = modificatori & Modificatori;
    if (seguito == Seguito::RipetiDialogo) return {{Tasto::F1}};

    if (ModoFrecceMenu == Frecce::Attive) tasto.codice = ConFrecceAttive(tasto.codice);
    if (tasto.codice == Tasto::AltCarattere && (modificatori & shift::ctrl)) {
        tasto = {maiuscolo ? Tasto::AltGrMaiuscoloCarattere : Tasto::AltGrCarattere,
                 Porzione(tasto.testo, 2)};
        if ((OpzioniEcoLettere & EcoLettere::Attivo) && !tasto.testo.empty())
            ParlaTesto(NomeLettera(tasto.testo.front(), false));
    }
    if (maiuscolo) tasto = ConMaiuscolo(tasto);
    if (LivelloAssistenza == Assistenza::Massima && tasto.codice >= Tasto::F1 && tasto.codice <= Tasto::F3 &&
        ProgrammaCorrente != "IMPARA") {
        SegnaleConferma();
        ParlaTesto("Premùto F" + TestoNumero(tasto.codice) + ".");
    }
    return {tasto, seguito == Seguito::Consumato || tasto.codice == Tasto::Nessuno};
}

Interpretato InterpretaGrezzo(const TastoGrezzo& grezzo, TastiComando comandi) {
    NascondiMouse();
    ControllaOrologio();
    const TastoPremuto tasto = TraduciTasto(grezzo);
    if (tasto.codice == Tasto::Esc && (grezzo.shift & shift::either)) AbbandonaMenu = true;
    if (tasto.codice == Alt(Tasto::Backspace)) PulisciSchermo();
    return Interpreta(tasto, grezzo.shift, comandi);
}

// The answer that is given without looking at any key.
std::optional<TastoPremuto> TastoImposto() {
    if (FonteTastiEsterna) return GancioFonteTasti();
    if (AbbandonaMenu) return TastoPremuto{Tasto::Esc};
    return std::nullopt;
}

bool AnnunciaBloccoCambiato() {
    const ShiftState blocco = PrendiBloccoCambiato();
    if (blocco == 0) return false;
    const std::string stato = TastoShiftPremuto(blocco) ? " attivàt" : " disattivàt";
    Annuncia(blocco == shift::scrollLock ? "Lettùra complessa" + stato + "a"
             : blocco == shift::numLock  ? "Tastierino numèrico" + stato + "o"
                                         : "Blocco maiùscole" + stato + "o");
    return true;
}

// Waits for a key with no deadline; nothing when the wait is no longer wanted.
template <class Condizione>
std::optional<TastoGrezzo> AttendiFinche(Condizione ancora) {
    NascondiMouse();
    const double inizio = Secondi();
    for (;;) {
        ControllaOrologio();
        if (const auto tasto = LeggiTastoAncheIsolato()) return tasto;
        if (!ancora()) return std::nullopt;
        if (AnnunciaBloccoCambiato()) continue;
        GancioAttesaTasto(Secondi() - inizio);
        // The hook may have spoken, and so have put a key back.
        if (const auto tasto = LeggiTastoAncheIsolato()) return tasto;
        SonnecchiaSenzaScadenza();
    }
}

// Characters typed with Ctrl and Alt held come back together, once the modifiers are released.
TastoPremuto CompletaComposizione(TastoPremuto composto) {
    const auto ancoraTenuti = [&] {
        const ShiftState tenuti = ModificatoriTenuti();
        return (tenuti & shift::ctrl) && (tenuti & shift::alt) &&
               (composto.codice == Tasto::AltGrCarattere || (tenuti & shift::either));
    };
    while (const auto grezzo = AttendiFinche(ancoraTenuti)) {
        if (!ancoraTenuti() || TraduciTasto(*grezzo).codice != Tasto::AltCarattere) {
            AnteponiTasto(*grezzo);
            break;
        }
        composto.testo += InterpretaGrezzo(*grezzo, TastiComando::Nessuno).tasto.testo;
    }
    return composto;
}

}  // namespace

TastoPremuto InterpretaTasto(TastiComando comandi) {
    for (;;) {
        if (const auto imposto = TastoImposto()) return *imposto;
        const TastoGrezzo grezzo = *AttendiFinche([] { return true; });
        SeguiModificatori();
        const auto [tasto, consumato] = InterpretaGrezzo(grezzo, comandi);
        if (tasto.codice == Tasto::AltGrCarattere || tasto.codice == Tasto::AltGrMaiuscoloCarattere)
            return CompletaComposizione(tasto);
        if (!consumato) return tasto;
    }
}

TastoPremuto TastiMeditati::Interpreta(TastiComando comandi) {
    for (;;) {
        const bool senzaTasto = FonteTastiEsterna || AbbandonaMenu;
        const TastoPremuto tasto = InterpretaTasto(comandi);
        if (senzaTasto || Ammetti(TastoDopoPausa())) return tasto;
    }
}

bool TastiMeditati::Accetta(const TastoGrezzo& tasto) {
    return Ammetti(machine::keyboard::afterPause(tasto));
}

bool TastiMeditati::Ammetti(bool dopoPausa) {
    rafficaPropria_ = rafficaPropria_ || dopoPausa;
    if (rafficaPropria_) return true;
    SegnaleErrore();
    if (dopoScarto_) dopoScarto_();
    return false;
}

TastoPremuto InterpretaTasto(const TastoGrezzo& tasto, TastiComando comandi) {
    if (const auto imposto = TastoImposto()) return *imposto;
    return InterpretaGrezzo(tasto, comandi).tasto;
}

TastoPremuto InterpretaTasto(const TastoPremuto& tasto, TastiComando comandi) {
    if (const auto imposto = TastoImposto()) return *imposto;
    const TastoPremuto senzaMaiuscolo{tasto.codice - Tasto::ControlMaiuscolo(0) + Control(0)};
    if (senzaMaiuscolo.codice >= Control(0) && ConMaiuscolo(senzaMaiuscolo).codice == tasto.codice)
        return Interpreta(senzaMaiuscolo, shift::left, comandi).tasto;
    return Interpreta(tasto, 0, comandi).tasto;
}

ShiftState StatoTastiShift() {
    return ModificatoriUltimoTasto | (machine::keyboard::shiftState() & ~Modificatori);
}

bool TastoShiftPremuto(ShiftState tasti) {
    return StatoTastiShift() & tasti;
}

void BloccaComando(CodiceTasto codice) {
    const auto bloccabile = [](CodiceTasto tasto) {
        return (tasto >= Control(Tasto::F1) && tasto <= Control(Tasto::F12)) ||
               (tasto >= Alt(Tasto::F1) && tasto <= Alt(Tasto::F12));
    };
    if (bloccabile(-codice)) ComandiBloccati.insert(-codice);
    ComandiBloccati.erase(codice);
}

void ImpostaContesto(std::string_view nome) {
    ContestoCorrente = nome;
}

void PilaContesto(Pila operazione) {
    if (operazione == Pila::Salva) return PilaContesti.push_back(ContestoCorrente);
    if (PilaContesti.empty()) return ContestoCorrente.clear();
    ContestoCorrente = std::move(PilaContesti.back());
    PilaContesti.pop_back();
}

std::optional<char> ValoreServizi(std::string_view carattere) {
    RisultatoTesto.clear();
    EseguiServizio(CodiceServizi::SceltaCarattere, Seguito::Consumato, carattere);
    const int codice = ValoreIntero(RisultatoTesto);
    if (RisultatoTesto.empty() || codice < 0 || codice > 255) return std::nullopt;
    return static_cast<char>(codice);
}
