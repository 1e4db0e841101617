// From the keyboard's characters and scan codes to the suite's key codes, and back.

#include "speech/CODTASTI.h"

#include "speech/TASTIERA.h"
#include "speech/TESTO.h"

namespace {

using namespace Tasto;
using CodiceScansione::AltIsolato;
namespace shift = machine::shift;

constexpr char CarattereEsc = 27, SegnoParagrafo = 21;
constexpr std::uint8_t ScansioneEsc = 1, ScansioneInvio = 28, ScansioneInvioTastierino = 0xE0;

// clang-format off
// Runs of scan codes that give consecutive key codes.
constexpr struct {
    int prima, ultima;
    CodiceTasto codice;
} TastiFunzione[] = {
    {59, 68, F1},           {133, 134, F11},            {84, 93, Maiuscolo(F1)}, {135, 136, Maiuscolo(F11)},
    {94, 103, Control(F1)}, {137, 138, Control(F11)},   {104, 113, Alt(F1)},     {139, 140, Alt(F11)}};

// The scan codes of a key alone, with Ctrl and with Alt; 0 where it has none.
constexpr struct {
    CodiceTasto codice;
    int solo, conControl, conAlt;
} TastiMovimento[] = {
    {Inizio, 71, 119, 151},      {Tasto::Sinistra, 75, 115, 155}, {Sopra, 72, 141, 152}, {PaginaSopra, 73, 132, 153},
    {Fine, 79, 117, 159},        {Tasto::Destra, 77, 116, 157},   {Sotto, 80, 145, 160}, {PaginaSotto, 81, 118, 161},
    {Inserimento, 82, 146, 162}, {Cancellazione, 83, 147, 163}, {Tab, 0, 148, 165},    {TabIndietro, 15, 0, 0},
    {Invio, 0, 0, 28},           {Invio, 0, 0, 166},            {Esc, 0, 0, 1},        {Backspace, 0, 0, 14},
    {StampaSchermo, 0, 114, 0},
    {MousePremuto, CodiceScansione::MousePremuto, 0, 0}, {MouseRilasciato, CodiceScansione::MouseRilasciato, 0, 0}};

// Runs of scan codes that are named by their place on the Italian keyboard.
constexpr struct {
    int prima;
    char prefisso;
    std::string_view caratteri;
} TastiCarattere[] = {
    {16, '*', "QWERTYUIOPè+"}, {30, '*', "ASDFGHJKLòà\\"}, {43, '*', "ùZXCVBNM,.-"}, {120, '*', "1234567890'ì"},
    {55, '*', "*"}, {74, '*', "-"}, {78, '*', "+"}, {164, '*', "/"},
    {3, '^', "2"}, {142, '^', "-5+"}, {149, '^', "/*"}};
// clang-format on

// Three keys count as the Windows key; each modifier moves their scan codes on by twelve.
constexpr int PrimaWindows = 182, UltimaWindows = 220;

// A recorded keystroke that needs modifiers carries them in the low half of its spare byte.
constexpr char PrefissoEsteso = '\xE0', SuffissoCarattere = '\xF0';
constexpr machine::ShiftState Modificatori = 0x0F;

TastoPremuto ConPrefisso(char prefisso, char carattere) {
    return {prefisso == '^' ? ControlCarattere : AltCarattere, {prefisso, carattere}};
}

TastoPremuto TraduciEsteso(int scansione, bool maiuscolo) {
    if (scansione == 0) return {Nessuno};
    if (scansione == AltIsolato) return {AltCarattere, "*"};
    for (const auto& [prima, ultima, codice] : TastiFunzione)
        if (scansione >= prima && scansione <= ultima) return {codice + scansione - prima};
    for (const auto& [codice, solo, conControl, conAlt] : TastiMovimento) {
        if (scansione == solo) return {codice == Cancellazione && maiuscolo ? Maiuscolo(codice) : codice};
        if (scansione == conControl) return {Control(codice)};
        if (scansione == conAlt) return {Alt(codice)};
    }
    for (const auto& [prima, prefisso, caratteri] : TastiCarattere)
        if (const char carattere = CarattereIn(caratteri, scansione - prima + 1))
            return ConPrefisso(prefisso, carattere);
    if (scansione >= PrimaWindows && scansione <= UltimaWindows && (scansione - PrimaWindows) % 12 < 3)
        return {Windows + (scansione - PrimaWindows) / 12 * 100};
    return {Nessuno};
}

// The control characters that are not simply Ctrl and a letter.
std::optional<TastoPremuto> TraduciConControl(const TastoGrezzo& tasto) {
    switch (tasto.character) {
        case CarattereEsc:
            return tasto.scanCode == ScansioneEsc ? TastoPremuto{Control(Esc)} : ConPrefisso('^', 'è');
        case '\n':
            if (tasto.scanCode == ScansioneInvio || tasto.scanCode == ScansioneInvioTastierino)
                return TastoPremuto{Control(Invio)};
            [[fallthrough]];
        case '\b':
        case '\t':
        case '\r':
        case SegnoParagrafo:
        case 28: return ConPrefisso('^', tasto.character + '@');
        case 29: return ConPrefisso('^', '+');
        case 30: return ConPrefisso('^', '6');
        case 31: return ConPrefisso('^', '\'');
        case 127: return TastoPremuto{Control(Backspace)};
        default: return std::nullopt;
    }
}

}  // namespace

TastoPremuto TraduciTasto(const TastoGrezzo& tasto) {
    const bool maiuscolo = tasto.shift & shift::either, alt = tasto.shift & shift::alt;
    const char carattere = tasto.character;
    if (carattere == 0) return TraduciEsteso(tasto.scanCode, maiuscolo);
    if (tasto.shift & shift::ctrl) {
        if (const auto speciale = TraduciConControl(tasto)) return *speciale;
        if (alt) return ConPrefisso('*', carattere);
    }
    switch (carattere) {
        case CarattereEsc: return {Esc};
        case '\t': return {Tab};
        case '\b': return {Backspace};
        case '\r': return {maiuscolo ? Maiuscolo(Invio) : Invio};
    }
    if (carattere > CarattereEsc || carattere == SegnoParagrafo || alt) return {Carattere, {carattere}};
    return ConPrefisso('^', carattere + '@');
}

TastoPremuto ConMaiuscolo(TastoPremuto tasto) {
    if (tasto.codice >= Control(Invio) && tasto.codice <= Alt(F12))
        tasto.codice += ControlMaiuscolo(0) - Control(0);
    if (tasto.codice == ControlCarattere) tasto.codice = ControlMaiuscoloCarattere;
    if (tasto.codice == AltCarattere) tasto.codice = AltMaiuscoloCarattere;
    return tasto;
}

TastoGrezzo TastoDaSequenza(std::string_view sequenza) {
    const char primo = CarattereIn(sequenza, 1), secondo = CarattereIn(sequenza, 2);
    const auto modificatori = [](char byte) { return static_cast<machine::ShiftState>(byte & Modificatori); };
    if (secondo == 0) return {.character = primo};
    if (primo == 0 || secondo < SuffissoCarattere) return {.scanCode = secondo, .shift = modificatori(primo)};

    TastoGrezzo tasto{.character = primo, .shift = modificatori(secondo)};
    if (primo == CarattereEsc) tasto.scanCode = ScansioneEsc;
    if (primo == '\n') tasto.scanCode = ScansioneInvio;
    // Ctrl and a letter is written as the letter, because the control characters separate recorded answers.
    if ((tasto.shift & (shift::ctrl | shift::alt)) == shift::ctrl && primo > '@' && primo <= '_')
        tasto.character -= '@';
    return tasto;
}

std::string SequenzaDelTasto(const TastoPremuto& tasto) {
    const auto produce = [&](const std::string& sequenza) {
        const TastoGrezzo grezzo = TastoDaSequenza(sequenza);
        const bool maiuscolo = grezzo.shift & shift::either;
        TastoPremuto dato = TraduciTasto(grezzo);
        if (dato.codice == AltCarattere && (grezzo.shift & shift::ctrl))
            dato = {maiuscolo ? AltGrMaiuscoloCarattere : AltGrCarattere, dato.testo.substr(1)};
        if (maiuscolo) dato = ConMaiuscolo(dato);
        return dato.codice == tasto.codice && (tasto.codice >= 0 || dato.testo == tasto.testo);
    };
    constexpr int ControlEAlt = shift::ctrl | shift::alt;
    for (const int tenuti :
         {0, +shift::left, +shift::ctrl, shift::ctrl | shift::left, ControlEAlt, ControlEAlt | shift::left}) {
        const char prefisso = tenuti ? PrefissoEsteso | tenuti : 0,
                   suffisso = tenuti ? SuffissoCarattere | tenuti : 0;
        for (char byte = 255; byte > 0; --byte) {
            const bool separatore = byte <= 2;
            if (!separatore && produce({byte, suffisso})) return {byte, suffisso};
            if (produce({prefisso, byte})) return {prefisso, byte};
        }
    }
    return Ripeti('\0', 2);
}

int ValoreTasto(std::string_view testo) {
    return ValoreIntero(testo);
}

TastoPremuto DecodificaTasto(std::string_view specifica, bool senzaMaiuscolo) {
    const std::string testo(specifica);
    const int numero = ValoreTasto(testo);
    if (senzaMaiuscolo && numero >= Maiuscolo(F1) && numero <= Maiuscolo(F12))
        return {numero - Maiuscolo(0), "Maius"};
    if (numero > 0) return {numero};
    if (testo.size() == 1) return {Carattere, testo};
    if (testo.starts_with('^')) return {ControlCarattere, testo};
    if (testo.starts_with('*')) return {AltCarattere, testo};
    if (testo == "-2") return {ControlCarattere, "^"};
    if (testo == "-3") return {AltCarattere, "*"};
    return {numero, TestoNumero(numero) + testo};
}
