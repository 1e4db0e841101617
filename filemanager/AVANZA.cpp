#include "filemanager/AVANZA.h"

#include <algorithm>
#include <string>

#include "dialogs/AVVISI.h"
#include "dialogs/LOCALI.h"
#include "dialogs/MENU.h"
#include "speech/SUBAUDIO.h"
#include "speech/SUBSCHER.h"
#include "speech/TESTO.h"
#include "speech/VIDEO.h"

namespace {

constexpr int FineNumero = 5, InizioBarra = 9;
constexpr char TrattoBarra = '▓';

std::optional<FinestraDialogo> finestra;
std::string OperazioneCorrente;
int RigaAvanzamento = 0;
int percentoMostrato = 0;
// The operation has been handed a key, and may be speaking its answer.
bool rispostaInCorso = false;

int LarghezzaBarra() {
    return ColonneSchermo - InizioBarra - 1;
}

TastiLocali TastiAvanzamento(std::string operazione) {
    if (!operazione.empty()) operazione[0] = Minuscola(operazione[0]);
    return {{"Interruziòne " + operazione + Parte::Tasto + Cifre(Tasto::Esc),
             "Lettùra percentuàle raggiùnta" + Parte::Tasto + Cifre(Tasto::F9)}};
}

void DisegnaFinestra() {
    MostraRiquadroTasti(TastiAvanzamento(OperazioneCorrente));
    const TestoImpaginato testo = DividiInRighe(OperazioneCorrente + " in corso - Attendere...", 1, 1);
    RigaAvanzamento = static_cast<int>(testo.righe.size()) + 2;
    DisegnaRiquadro(
        {.altezza = RigaAvanzamento + 1, .larghezza = ColonneSchermo, .colore = Colore::GialloSuMarrone});
    ScriviRigheRiquadro(testo, Colore::GialloSuMarrone);
    ScriviSchermo("0 %", RigaAvanzamento, FineNumero, Colore::GialloSuMarrone);
    ColoraCampo(RigaAvanzamento, InizioBarra, LarghezzaBarra(), Colore::NeroSuCiano);
    PosizionaCursore(RigaAvanzamento, 1, Cursore::Nascosto);
}

void DisegnaBarra(int percento) {
    const std::string numero = TestoNumero(percento);
    ScriviSchermo(numero, RigaAvanzamento, FineNumero + 1 - Lunghezza(numero), Colore::GialloSuMarrone);
    ScriviSchermo(Ripeti(TrattoBarra, Arrotonda(LarghezzaBarra() * percento / 100.0)), RigaAvanzamento,
                  InizioBarra, Colore::BiancoSuMagenta);
}

bool ChiedeInterruzione(TastoPremuto tasto, const std::string& operazione, int percento) {
    const TastiLocali tasti = TastiAvanzamento(operazione);
    if (tasto.codice == Tasto::F2 || tasto.codice == Tasto::Alt(Tasto::F2)) {
        Menu lista{.titolo = "Tasti disponìbili",
                   .voci = tasti.voci,
                   .modo = ModoMenu::Lista,
                   .tipo = TipoElenco::Tasti};
        // An Esc that stops the list is the one that it names: the user asks to interrupt.
        return ScegliVoceMenu(lista) == Tasto::Esc;
    }
    if (tasto.codice == Tasto::Maiuscolo(Tasto::F2))
        tasto = MenuFunzioniLocali(tasti, Dialogo::Altro, operazione, tasto);
    if (tasto.codice == Tasto::MouseRilasciato) tasto = TastoDaRiquadro(tasti, Tasto::MouseRilasciato);

    const std::string raggiunta = TestoNumero(percento) + " per cènto";
    switch (tasto.codice) {
        case Tasto::Esc: return true;
        case Tasto::Nessuno:
        case Tasto::MousePremuto:
        case Tasto::Maiuscolo(Tasto::F2): break;
        case Tasto::F9:
        case Tasto::Maiuscolo(Tasto::F9): Annuncia(raggiunta); break;
        default: SegnaleErrore(); Annuncia(operazione + ", in corso," + raggiunta);
    }
    return false;
}

}  // namespace

FinestraAvanzamento::FinestraAvanzamento(std::string_view operazione) : propria_(!finestra) {
    if (!propria_) return;
    OperazioneCorrente = operazione;
    finestra.emplace();
    percentoMostrato = 0;
    DisegnaFinestra();
}

FinestraAvanzamento::~FinestraAvanzamento() {
    if (!propria_) return;
    OperazioneCorrente.clear();
    finestra.reset();
}

bool IndicatoreAvanzamento(int percento, std::string_view operazione) {
    percento = std::clamp(percento, 0, 100);
    if (finestra && std::exchange(percentoMostrato, percento) != percento) DisegnaBarra(percento);
    // Each key that waits is answered before the operation goes on, so that one which follows an answer is
    // not left to a later look.
    while (const auto tasto = LeggiTasto())
        if (ChiedeInterruzione(InterpretaTasto(*tasto),
                               operazione.empty() ? OperazioneCorrente : std::string(operazione), percento))
            return true;
    return false;
}

std::optional<CodiceTasto> TastoInAttesa(bool soloTastiera) {
    // The voice puts back the key that stopped it. When it was answering the operation's last key, that key
    // too was pressed for the operation, and not typed ahead for the next dialog.
    const bool rispostaFermata = std::exchange(rispostaInCorso, false) && ParlatoInterrotto();
    const auto tasto = soloTastiera && !rispostaFermata ? LeggiTastoGrezzo() : LeggiTasto();
    if (!tasto) return std::nullopt;
    const CodiceTasto codice = InterpretaTasto(*tasto, TastiComando::Nessuno).codice;
    if (codice == Tasto::Nessuno) return std::nullopt;
    AzzeraInterruzione();
    rispostaInCorso = true;
    return codice;
}
