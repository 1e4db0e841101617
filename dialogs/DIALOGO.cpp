#include "dialogs/DIALOGO.h"

#include <algorithm>

#include "dialogs/AVVISI.h"
#include "dialogs/NAVIGA.h"
#include "speech/ORARIO.h"
#include "speech/SUBSCHER.h"
#include "speech/TESTO.h"

Uscita UscitaLocale(const TastoPremuto& tasto, const TastiLocali& tasti) {
    const auto codice = TastoLocaleValido(tasto, tasti);
    return codice ? Uscita{{*codice, tasto.testo}} : std::nullopt;
}

Uscita UscitaDaFunzioniLocali(const TastiLocali& tasti, Dialogo dialogo, std::string_view titolo,
                              const TastoPremuto& chiamante) {
    const TastoPremuto scelto = MenuFunzioniLocali(tasti, dialogo, titolo, chiamante);
    if (scelto.codice == Tasto::Esc || scelto.codice == Tasto::Maiuscolo(Tasto::F2)) return std::nullopt;
    return scelto;
}

TastoPremuto UscitaDaRiquadro(const TastiLocali& tasti, bool inModulo) {
    return TastoDaRiquadro(tasti, inModulo ? Tasto::MouseRilasciato : Tasto::Esc);
}

CodiceTasto ConsegnaUscita(const TastoPremuto& uscita, std::string& testoTasto) {
    testoTasto = uscita.codice < 0 ? uscita.testo : "";
    return uscita.codice;
}

std::string TestoInCelle(std::string_view testo, int celle) {
    std::string visibile(testo);
    std::erase(visibile, Marca);
    std::ranges::replace_if(
        visibile, [](char carattere) { return carattere == '\r' || carattere == '\n'; }, ' ');
    return AllineaSinistra(visibile, celle);
}

bool AssistenzaMassima() {
    return LivelloAssistenza == Assistenza::Massima;
}

double ScadenzaTitolo(std::string_view titolo) {
    return LivelloParlato == Parlato::Spento ? ScadenzaMessaggio(titolo) : 0;
}

void AttendiLetturaTitolo(double scadenza) {
    if (scadenza == 0 || scadenza <= Secondi()) return;
    if (const auto tasto = AttendiTasto(scadenza - Secondi())) RimettiTasto(*tasto);
}

MotoInRiga NavigaInRiga(std::string_view testo, int& posizione, TastoPremuto& tasto) {
    // The navigator would flush the keyboard, and with it the release that follows a quick click.
    if (TastoDelMouse(tasto.codice)) return MotoInRiga::AltroTasto;
    Navigazione navigazione{.chiamata = Chiamata::SoloLettura,
                            .testo = testo,
                            .primo = std::min(posizione, 1),
                            .ultimo = Lunghezza(testo),
                            .inCampo = true,
                            .stato = StatoNavigazione::PrimaIlTasto,
                            .unita = Unita::Carattere,
                            .posizione = posizione,
                            .tasto = tasto};
    NavigaTesto(navigazione);
    posizione = navigazione.posizione;
    tasto = navigazione.tasto;
    switch (navigazione.stato) {
        case StatoNavigazione::TastoPerChiamante:
        case StatoNavigazione::Esc: return MotoInRiga::AltroTasto;
        case StatoNavigazione::FuoriTesto:
        case StatoNavigazione::FuoriPerCaratteri:
            if (posizione < 1) return MotoInRiga::PrimaDellInizio;
            return posizione > Lunghezza(testo) ? MotoInRiga::DopoLaFine : MotoInRiga::Fatto;
        default: return MotoInRiga::Fatto;
    }
}

bool TastoDelMouse(CodiceTasto codice) {
    return codice == Tasto::MousePremuto || codice == Tasto::MouseRilasciato;
}
