#include "dialogs/DOMANDA.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "dialogs/AVVISI.h"
#include "dialogs/DIALOGO.h"
#include "dialogs/GANCI.h"
#include "dialogs/MENU.h"
#include "dialogs/RISPOSTE.h"
#include "speech/SUBAUDIO.h"
#include "speech/SUBSCHER.h"
#include "speech/TESTO.h"
#include "speech/VIDEO.h"

namespace {

// An answer on the screen: its name, with a blank on either side.
struct Casella {
    Risposta risposta;
    int colonna;
};

struct DomandaAperta {
    Domanda& domanda;
    Intestazione intestazione;
    int riga = 0;  // of the answers
    int larghezza = 0;
    std::vector<Casella> caselle;
    Risposta corrente = Risposta::Nessuna;

    bool InModulo() const { return intestazione.riga != 0 && intestazione.colonna != 0; }
};

std::string NomeRisposta(Risposta risposta) {
    return risposta == Risposta::Si ? "Si" : risposta == Risposta::Tutti ? "Tutti" : "No";
}

void ParlaRisposta(Risposta risposta) {
    ParlaTesto(Minuscole(NomeRisposta(risposta)) + ".");
}

Risposta RispostaDellaLettera(const Domanda& domanda, std::string_view lettera) {
    if (lettera == "S") return Risposta::Si;
    if (lettera == "N") return Risposta::No;
    return lettera == "T" && domanda.conTutti ? Risposta::Tutti : Risposta::Nessuna;
}

std::string Suggerimento(const Domanda& domanda) {
    return domanda.conTutti ? "èsse, per: sì; tì, per: tutti, ènne, per: no." : "èsse, per sì; ènne, per no.";
}

void Proponi(DomandaAperta& aperta) {
    Domanda& domanda = aperta.domanda;
    const bool predefinita = aperta.InModulo() && domanda.proposta != Proposta::Nessuna;
    if (predefinita && domanda.risposta != Risposta::Si) domanda.risposta = Risposta::No;
    if ((predefinita || domanda.proposta == Proposta::Data) && domanda.risposta != Risposta::Tutti)
        aperta.corrente = domanda.risposta;
    if (!aperta.InModulo()) domanda.risposta = Risposta::Nessuna;
}

std::vector<Casella> DisponiRisposte(int larghezza, bool conTutti) {
    const int centro = (larghezza - 2) / 2;
    if (!conTutti) return {{Risposta::Si, centro - 3}, {Risposta::No, centro + 3 + larghezza % 2}};
    const int tutti = centro - 1;
    const int si = Arrotonda((tutti + 1) / 2 - 1 + larghezza / 9.0);
    const int no = Arrotonda((larghezza + tutti + 3) / 2 - larghezza / 9.0);
    // In a narrow box the three would run into each other.
    return {{Risposta::Si, std::min(si, tutti - 3)},
            {Risposta::Tutti, tutti},
            {Risposta::No, std::max(no, tutti + 6)}};
}

void DisegnaInRiquadro(DomandaAperta& aperta) {
    const bool conTutti = aperta.domanda.conTutti;
    const auto [fondo, larghezza] =
        MostraRiquadro(aperta.intestazione.testo, {.riga = std::max(aperta.intestazione.riga, 1),
                                                   .colonna = 1,
                                                   .colore = Colore::NeroSuGrigio,
                                                   .larghezzaMinima = conTutti ? 15 : 12});
    DisegnaRiquadro({.riga = fondo, .altezza = 3, .larghezza = larghezza, .colore = Colore::NeroSuGrigio});
    ScriviSchermo("│ ", fondo, 1, Colore::NeroSuGrigio);
    ScriviSchermo(" │", fondo, larghezza - 1, Colore::NeroSuGrigio);
    aperta.riga = fondo + 1;
    aperta.larghezza = larghezza;
    aperta.caselle = DisponiRisposte(larghezza, conTutti);
    PosizionaCursore(aperta.riga - 2, 1, Cursore::Nascosto);
}

void DisegnaNelModulo(DomandaAperta& aperta) {
    const int colonna = aperta.intestazione.colonna;
    aperta.riga = aperta.intestazione.riga;
    aperta.caselle = {{Risposta::Si, colonna}, {Risposta::No, colonna + 5}};
    ScriviSchermo(Spazi(9), aperta.riga, colonna, Colore::GrigioSuBlu);
}

void DisegnaRisposte(const DomandaAperta& aperta) {
    for (const auto& [risposta, colonna] : aperta.caselle)
        ScriviSchermo(" " + NomeRisposta(risposta) + " ", aperta.riga, colonna,
                      aperta.InModulo() ? Colore::GrigioSuBlu : Colore::NeroSuGrigio);
    const auto corrente = std::ranges::find(aperta.caselle, aperta.corrente, &Casella::risposta);
    if (corrente == aperta.caselle.end()) return;
    ColoraCampo(aperta.riga, corrente->colonna, Lunghezza(NomeRisposta(aperta.corrente)) + 2,
                aperta.InModulo() ? Colore::NeroSuCiano : Colore::Normale);
    PosizionaCursore(aperta.riga, corrente->colonna + 1, Cursore::Normale);
}

void Presenta(const DomandaAperta& aperta) {
    // A key typed before the question was heard must not answer it. In a form the question is one more
    // field of the record being typed.
    if (!aperta.InModulo()) {
        AttendiFineSegnali();
        SvuotaTastiera();
    }
    const std::string& testo = aperta.intestazione.testo;
    ParlaTesto(AssistenzaMassima() || TipoSintetizzatore == Sintetizzatore::Difon ? TestoDomanda(testo)
                                                                                  : testo);
    if (aperta.corrente != Risposta::Nessuna) ParlaRisposta(aperta.corrente);
    if (AssistenzaMassima()) ParlaTesto("Rispondi: " + Suggerimento(aperta.domanda));
}

void Sposta(DomandaAperta& aperta, bool avanti) {
    const int quante = std::ssize(aperta.caselle);
    const int posto =
        std::ranges::find(aperta.caselle, aperta.corrente, &Casella::risposta) - aperta.caselle.begin();
    const int nuovo = avanti ? (posto + 1 < quante ? posto + 1 : 0) : (posto > 0 ? posto : quante) - 1;
    aperta.corrente = aperta.caselle[nuovo].risposta;
    DisegnaRisposte(aperta);
    ParlaRisposta(aperta.corrente);
}

void ElencaTasti(const Domanda& domanda) {
    Menu lista{.titolo = "Tasti domànda", .modo = ModoMenu::Lista, .tipo = TipoElenco::EtichettaValore};
    lista.voci.push_back("Esse: rispònde di sì alla domànda");
    if (domanda.conTutti) lista.voci.push_back("Ti: rispònde di sì, in tutti i casi, alla domànda");
    lista.voci.push_back("Enne: rispònde di no alla domànda");
    if (!domanda.tastiLocali.Vuoti()) {
        lista.voci.push_back("Maiùscolo, F 2: Menù funziòni locàli");
        lista.voci.push_back("Alt, F 2: Lista tasti locàli");
    }
    ScegliVoceMenu(lista);
}

TastoPremuto Rispondi(DomandaAperta& aperta, Risposta risposta) {
    aperta.domanda.risposta = risposta;
    return {Tasto::Invio};
}

Uscita ServiMouse(DomandaAperta& aperta, bool rilascio) {
    for (const auto& [risposta, colonna] : aperta.caselle) {
        const int cella = ColonnaMouse - colonna;
        if (RigaMouse != aperta.riga || cella < 0 || cella >= Lunghezza(NomeRisposta(risposta)) + 2) continue;
        aperta.corrente = risposta;
        return rilascio ? Uscita{Rispondi(aperta, risposta)} : std::nullopt;
    }
    if (!rilascio) return std::nullopt;
    if (aperta.InModulo()) return RigaMouse != aperta.riga ? Uscita{{Tasto::MouseRilasciato}} : std::nullopt;
    if (RigaMouse <= aperta.riga + 1 && ColonnaMouse <= aperta.larghezza) return std::nullopt;
    const TastoPremuto tasto = UscitaDaRiquadro(aperta.domanda.tastiLocali, aperta.intestazione.riga != 0);
    return tasto.codice != Tasto::Esc || aperta.domanda.conEsc ? Uscita{tasto} : std::nullopt;
}

Uscita AltroTasto(DomandaAperta& aperta, const TastoPremuto& tasto) {
    Domanda& domanda = aperta.domanda;
    if (tasto.codice == Tasto::Carattere) {
        const Risposta risposta = RispostaDellaLettera(domanda, Maiuscole(tasto.testo));
        if (risposta != Risposta::Nessuna) return Rispondi(aperta, risposta);
    }
    // Movement comes first, or a form that takes every key would lose the answer just chosen.
    if (aperta.InModulo() && TastoNavigazione(tasto.codice)) {
        if (aperta.corrente != Risposta::Nessuna) domanda.risposta = aperta.corrente;
        return tasto;
    }
    if (tasto.codice != Tasto::Invio)
        if (const Uscita uscita = UscitaLocale(tasto, domanda.tastiLocali)) return uscita;
    // A leave-all that cannot leave would come back as Esc for ever, and in silence.
    AbbandonaMenu = false;
    ParlaTesto(Suggerimento(domanda));
    return std::nullopt;
}

Uscita ServiTasto(DomandaAperta& aperta, const TastoPremuto& tasto) {
    const Domanda& domanda = aperta.domanda;
    const DialogoAccessorio accessorio;
    switch (tasto.codice) {
        case Tasto::Invio:
            return aperta.corrente != Risposta::Nessuna ? Rispondi(aperta, aperta.corrente)
                                                        : AltroTasto(aperta, tasto);
        case Tasto::Esc: return domanda.conEsc ? tasto : AltroTasto(aperta, tasto);
        case Tasto::F1:
            ParlaTesto(TestoDomanda(aperta.intestazione.testo));
            ParlaTesto("Rispòndere: " + Suggerimento(domanda));
            return std::nullopt;
        case Tasto::F2: ElencaTasti(domanda); return std::nullopt;
        case Tasto::Sinistra:
        case Tasto::Sopra: Sposta(aperta, false); return std::nullopt;
        case Tasto::Destra:
        case Tasto::Sotto: Sposta(aperta, true); return std::nullopt;
        case Tasto::Maiuscolo(Tasto::F2):
        case Tasto::Alt(Tasto::F2):
            return UscitaDaFunzioniLocali(domanda.tastiLocali, Dialogo::Domanda, aperta.intestazione.testo,
                                          tasto);
        case Tasto::MousePremuto:
        case Tasto::MouseRilasciato: return ServiMouse(aperta, tasto.codice == Tasto::MouseRilasciato);
        default: return AltroTasto(aperta, tasto);
    }
}

TastoPremuto Chiedi(DomandaAperta& aperta, std::optional<TastoPremuto> primoTasto) {
    const FinestraDialogo finestra{aperta.intestazione.riga == 0};
    Proponi(aperta);
    if (!aperta.domanda.tastiLocali.Vuoti()) MostraRiquadroTasti(aperta.domanda.tastiLocali);
    aperta.InModulo() ? DisegnaNelModulo(aperta) : DisegnaInRiquadro(aperta);
    DisegnaRisposte(aperta);
    Presenta(aperta);

    // A key typed on before the question could be heard, and dropped, may have cut it short: the rest of its
    // burst is dropped as it comes, so the question is then heard whole.
    bool troncata = ParlatoInterrotto();
    TastiMeditati meditati{[&] {
        if (!std::exchange(troncata, false)) return;
        Presenta(aperta);
        troncata = ParlatoInterrotto();
    }};
    Uscita uscita = primoTasto ? ServiTasto(aperta, InterpretaTasto(*primoTasto)) : std::nullopt;
    while (!uscita) {
        DisegnaRisposte(aperta);
        // In a form the question is one more field of the record being typed.
        uscita = ServiTasto(aperta, aperta.InModulo() ? InterpretaTasto() : meditati.Interpreta());
    }
    if (uscita->codice == Tasto::Invio && AssistenzaMassima()) ParlaRisposta(aperta.domanda.risposta);
    return *uscita;
}

}  // namespace

CodiceTasto FaiDomanda(Domanda& domanda) {
    DomandaAperta aperta{domanda, AnalizzaIntestazione(domanda.testo, TipoIntestazione::Titolo)};
    if (aperta.InModulo() && RispostaAutomatica) return Tasto::Invio;
    if (!aperta.intestazione.testo.ends_with('?')) aperta.intestazione.testo += '?';

    std::optional<TastoPremuto> primoTasto;
    if (const auto registrata = PrendiRisposta(FormaUscita::Codice)) {
        const Risposta risposta = RispostaDellaLettera(domanda, registrata->testo);
        if (risposta != Risposta::Nessuna) domanda.risposta = risposta;
        if (registrata->uscita) {
            primoTasto = registrata->TastoDiUscita();
        } else if (risposta != Risposta::Nessuna) {
            return Tasto::Invio;
        } else {
            BufferRisposte.clear();
        }
    }

    const bool abbandono = std::exchange(AbbandonaMenu, false);
    const TastoPremuto uscita = Chiedi(aperta, primoTasto);
    const bool data = domanda.risposta != Risposta::Nessuna;
    RegistraRisposta(Ripeti(static_cast<char>(domanda.risposta), data), uscita, FormaUscita::Codice);
    if (aperta.InModulo())
        ScriviSchermo(AllineaSinistra(data ? NomeRisposta(domanda.risposta) : "", 2), aperta.riga,
                      aperta.intestazione.colonna, Colore::GrigioSuBlu);
    AbbandonaMenu = abbandono && uscita.codice == Tasto::Invio;
    return ConsegnaUscita(uscita, domanda.testoTasto);
}

bool Conferma(std::string_view testo, bool conEsc) {
    Domanda domanda{.testo = std::string(testo), .conEsc = conEsc};
    return FaiDomanda(domanda) == Tasto::Invio && domanda.risposta == Risposta::Si;
}

std::string TestoDomanda(std::string_view testo) {
    // The dot inside a file name or a number ends no sentence.
    for (int punto = Lunghezza(testo); punto > 0; --punto) {
        const bool interno =
            LetteraOCifra(CarattereIn(testo, punto - 1)) && LetteraOCifra(CarattereIn(testo, punto + 1));
        if (testo[punto - 1] == '.' && !interno)
            return Sinistra(testo, punto) + " Domànda:" + Porzione(testo, punto + 1);
    }
    return "Domànda: " + std::string(testo);
}
