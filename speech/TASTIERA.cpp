// The raw key reader and the queue of keys put back.

#include "speech/TASTIERA.h"

#include <deque>

#include "dialogs/COMUNE.h"
#include "speech/ORARIO.h"
#include "speech/VIDEO.h"

namespace {

using machine::ShiftState;
using Genere = TastoGrezzo::Kind;
namespace keyboard = machine::keyboard;
namespace shift = machine::shift;

constexpr ShiftState ControlEAlt = shift::ctrl | shift::alt;
constexpr ShiftState Blocchi = shift::scrollLock | shift::numLock | shift::capsLock;
constexpr std::uint8_t ScansioneF1 = 59, ScansioneMaiuscoloF2 = 85;
constexpr double GiroDiAttesa = 0.25;

std::deque<TastoGrezzo> CodaTasti;
std::vector<TastoGrezzo>* TastiLetti = nullptr;  // while somebody keeps a record of them
bool TastiIsolatiSpenti = false;
bool UltimoDopoPausa = true;  // the last key read

// The shift state as of the last event read.
std::optional<ShiftState> StatoNoto;
ShiftState BlocchiCambiati = 0;
ShiftState Tenuti = 0;
// Ctrl or Alt, while it is down and nothing else has been pressed.
ShiftState Isolato = 0;
bool IsolatoConMaiuscolo = false;

// Returns the state before.
ShiftState AggiornaStato(ShiftState nuovo) {
    const ShiftState vecchio = std::exchange(StatoNoto, nuovo).value_or(nuovo);
    BlocchiCambiati ^= (vecchio ^ nuovo) & Blocchi;
    Tenuti &= nuovo;
    return vecchio;
}

// The key that the release of a lone Ctrl or Alt stands for.
std::optional<TastoGrezzo> SeguiIsolati(ShiftState nuovo) {
    const ShiftState vecchio = AggiornaStato(nuovo);
    if (const ShiftState premuti = nuovo & ~vecchio & ControlEAlt) {
        Isolato = (nuovo & ControlEAlt) == ControlEAlt ? 0 : premuti;
        IsolatoConMaiuscolo = false;
    }
    if (nuovo & shift::either) IsolatoConMaiuscolo = true;
    if (Isolato == 0 || (nuovo & Isolato)) return std::nullopt;
    if (std::exchange(Isolato, 0) == shift::alt)
        return TastoGrezzo{.scanCode = CodiceScansione::AltIsolato, .shift = nuovo};
    return TastoGrezzo{.scanCode = IsolatoConMaiuscolo ? ScansioneMaiuscoloF2 : ScansioneF1, .shift = nuovo};
}

// A lone modifier is a key pressed when it went down.
std::optional<TastoGrezzo> IsolatoDellEvento(const TastoGrezzo& evento) {
    auto isolato = SeguiIsolati(evento.shift);
    if (isolato) isolato->secondsAfter = evento.secondsAfter;
    return isolato;
}

std::optional<TastoGrezzo> TastoDellEvento(TastoGrezzo evento) {
    if (evento.kind == Genere::shiftChange) {
        const auto isolato = IsolatoDellEvento(evento);
        return TastiIsolatiSpenti ? std::nullopt : isolato;
    }
    // The locks have events of their own, and a replayed key does not know them.
    AggiornaStato((*StatoNoto & Blocchi) | (evento.shift & ~Blocchi));
    Isolato = 0;
    if (evento.kind == Genere::mouseUp) evento.scanCode = CodiceScansione::MouseRilasciato;
    if (evento.kind == Genere::mouseDown) {
        evento.scanCode = CodiceScansione::MousePremuto;
        NascondiMouse();
        RigaMouse = evento.row;
        ColonnaMouse = evento.column;
    }
    return evento;
}

}  // namespace

std::optional<TastoGrezzo> LeggiTastoGrezzo() {
    if (!StatoNoto) RileggiModificatori();
    while (const auto evento = keyboard::read()) {
        const auto tasto = TastoDellEvento(*evento);
        if (tasto && TastiLetti) TastiLetti->push_back(*tasto);
        if (tasto) return tasto;
    }
    return std::nullopt;
}

std::optional<TastoGrezzo> LeggiTasto() {
    std::optional<TastoGrezzo> tasto;
    if (CodaTasti.empty()) {
        tasto = LeggiTastoGrezzo();
    } else {
        tasto = CodaTasti.front();
        CodaTasti.pop_front();
    }
    if (tasto) UltimoDopoPausa = machine::keyboard::afterPause(*tasto);
    return tasto;
}

bool TastoDopoPausa() {
    return UltimoDopoPausa;
}

std::optional<TastoGrezzo> LeggiTastoAncheIsolato() {
    const ValoreTemporaneo accesi(TastiIsolatiSpenti, false);
    return LeggiTasto();
}

bool TastoNellaTastiera() {
    const ValoreTemporaneo nonLetto(TastiLetti, nullptr);
    const auto tasto = LeggiTastoGrezzo();
    if (tasto) keyboard::putBack(*tasto);
    return tasto.has_value();
}

std::optional<TastoGrezzo> AttendiTasto(double secondi) {
    const double scadenza = secondi > 0 ? Secondi() + secondi : 0;
    for (;;) {
        if (const auto tasto = LeggiTasto()) return tasto;
        if (secondi > 0) secondi = scadenza - Secondi();
        if (secondi <= 0 || !keyboard::waitFor(secondi)) return std::nullopt;
    }
}

void AttendiSenzaLeggere(double secondi) {
    if (CodaTasti.empty() && secondi > 0) keyboard::waitFor(secondi);
}

void SonnecchiaSenzaScadenza() {
    machine::video::showMouse(true);
    keyboard::waitIdle(GiroDiAttesa);
}

void RimettiTasto(const TastoGrezzo& tasto) {
    CodaTasti.push_back(tasto);
}

void AnteponiTasto(const TastoGrezzo& tasto) {
    CodaTasti.push_front(tasto);
}

void RestituisciTasti() {
    for (; !CodaTasti.empty(); CodaTasti.pop_back()) keyboard::putBack(CodaTasti.back());
}

void SvuotaTastiera() {
    while (TastiLetti && LeggiTastoGrezzo()) {
    }
    keyboard::flush();
    // A lock that changed among the events dropped is still announced.
    AggiornaStato(keyboard::shiftState());
    Isolato = 0;
    NascondiMouse();
    CodaTasti.clear();
}

void SvuotaRaffica() {
    SvuotaTastiera();
    keyboard::flushBurst();
}

void AzzeraLettoreTasti() {
    CodaTasti.clear();
    TastiLetti = nullptr;
    TastiIsolatiSpenti = false;
    StatoNoto.reset();
    BlocchiCambiati = Tenuti = Isolato = 0;
    IsolatoConMaiuscolo = false;
}

bool TastoEsc(const TastoGrezzo& tasto) {
    return tasto.character == '\x1B';
}

void ImpostaTastiIsolati(bool spenti) {
    TastiIsolatiSpenti = spenti;
}

ShiftState PrendiBloccoCambiato() {
    const ShiftState primo = BlocchiCambiati & -BlocchiCambiati;
    BlocchiCambiati ^= primo;
    return primo;
}

void RileggiModificatori() {
    StatoNoto = keyboard::shiftState();
    Isolato = 0;
}

void SeguiModificatori() {
    Tenuti = StatoNoto.value_or(0);
}

ShiftState ModificatoriTenuti() {
    return Tenuti;
}

TastiConservati::TastiConservati()
    : tasti_(CodaTasti.begin(), CodaTasti.end()), esterni_(std::exchange(TastiLetti, &tasti_)) {}

TastiConservati::~TastiConservati() {
    CodaTasti.assign(tasti_.begin(), tasti_.end());
    TastiLetti = esterni_;
}
