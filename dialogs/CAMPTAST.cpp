// What each key does in a field.

#include "dialogs/APPUNTI.h"
#include "dialogs/AVVISI.h"
#include "dialogs/CAMPAPER.h"
#include "dialogs/FORMATO.h"
#include "dialogs/GANCI.h"
#include "dialogs/RICHIEST.h"
#include "dialogs/SHELL.h"
#include "speech/CONFIG.h"
#include "speech/NUMLETT.h"
#include "speech/SUBAUDIO.h"
#include "speech/TESTO.h"

namespace {

bool EcoAttivo() {
    return OpzioniEcoLettere & EcoLettere::Attivo;
}

bool TastoDiPassaggio(CodiceTasto codice) {
    return TastoNavigazione(codice) && codice != Tasto::Esc && codice != Tasto::Inizio &&
           codice != Tasto::Fine;
}

bool TastoDelloStorico(CodiceTasto codice) {
    return codice == Tasto::Sopra || codice == Tasto::Sotto || codice == Tasto::PaginaSopra ||
           codice == Tasto::PaginaSotto;
}

Uscita ConfermaValore(CampoInCorso& aperto, const TastoPremuto& tasto) {
    SegnalePasso();
    if (aperto.tipo == "NP") {
        // "E'" for "è" may be one character too many.
        aperto.valore =
            Sinistra(MaiuscoleIniziali(aperto.valore), std::max(aperto.massimo, Lunghezza(aperto.valore)));
    } else if (aperto.tipo != "X") {
        aperto.valore = NormalizzaSpazi(aperto.valore);
    }
    VaiAllaPosizione(aperto, aperto.posizione);
    DisegnaValore(aperto);
    if (aperto.campo.cambiato && !(aperto.valore.size() == 1 && EcoAttivo())) ParlaValore(aperto);

    const bool accettato = GancioVerificaCampo(aperto.valore, aperto.tipo, aperto.posizione);
    VaiAllaPosizione(aperto, aperto.posizione);
    return accettato ? Uscita{tasto} : std::nullopt;
}

void DescriviCampo(const CampoInCorso& aperto) {
    if (LivelloAssistenza < Assistenza::Minima &&
        EseguiProgrammaFiglio("SERVIZI", CodiceServizi::AnnuncioCampo,
                              TestoNumero(aperto.massimo) + "," + aperto.etichetta))
        return;
    MostraMessaggio(FraseDelCampo(aperto.etichetta, aperto.massimo), Voce::Messaggi);
}

void ElencaTastiFunzionali(const CampoInCorso& aperto) {
    ChiamaServizi({.nome = "TASTCAMP",
                   .titolo = "tasti funzionàli nel campo",
                   .interi = {aperto.campo.tastiLocali.Vuoti() ? 0 : -1, EcoAttivo() ? -1 : 0,
                              aperto.Numerico() ? -1 : 0}});
}

void ElencaTastiDiMovimento(CampoInCorso& aperto, CodiceTasto premuto) {
    const Campo& campo = aperto.campo;
    aperto.prossimoTasto = ElencoFunzioniTasti(
        "TASTCAM3", {campo.modulo == ModoModulo::ConCaratteri, aperto.inserisce, !campo.storico.empty()},
        premuto);
}

// False for any other key.
bool ServiTastoDiAiuto(CampoInCorso& aperto, CodiceTasto codice) {
    switch (codice) {
        case Tasto::F1: DescriviCampo(aperto); break;
        case Tasto::F2: ElencaTastiFunzionali(aperto); break;
        case Tasto::F3:
        case Tasto::Maiuscolo(Tasto::F3): ElencaTastiDiMovimento(aperto, codice); break;
        default: return false;
    }
    SegnaleFineElenco();
    return true;
}

Uscita FunzioniLocali(const CampoInCorso& aperto, const TastoPremuto& tasto) {
    const TastiLocali& tasti = aperto.campo.tastiLocali;
    if (tasti.tutti) return tasto;
    const Uscita uscita = UscitaDaFunzioniLocali(tasti, Dialogo::Campo, aperto.etichetta, tasto);
    if (!uscita) SegnaleFineElenco();
    return uscita;
}

void RileggiValore(const CampoInCorso& aperto) {
    if (AssistenzaMassima()) {
        SegnaleConferma();
        ParlaTesto(" F 4.");
    }
    // An empty value would be read as silence.
    if (SenzaSpaziFinali(aperto.valore).empty()) return Annuncia("Campo vuoto", Annuncio::Errore);
    ParlaValore(aperto);
}

// The key that stops the spelling does its work afterwards.
void CompitaValore(const CampoInCorso& aperto) {
    SegnalePasso();
    const std::string valore = SenzaSpaziFinali(aperto.valore);
    for (int posizione = 1; posizione <= Lunghezza(valore); ++posizione) {
        if (posizione == aperto.posizione) EffettoSonoro(TonoDiSegnalazione);
        ParlaCarattere(valore[posizione - 1], true);
        if (ControllaInterruzione()) break;
    }
    SegnalePasso();
}

void CommutaEco() {
    constexpr int Tutto = EcoLettere::Caratteri | EcoLettere::Parole;
    OpzioniEcoLettere ^= EcoLettere::Attivo;
    if (EcoAttivo() && !(OpzioniEcoLettere & Tutto)) OpzioniEcoLettere |= Tutto;
    SalvaImpostazioni();
    Annuncia(std::string(EcoAttivo() ? "A" : "Disa") + "ttivàto eco tastiera");
}

void CercaNelValore(CampoInCorso& aperto, std::string_view testo) {
    const int trovato = Posizione(Maiuscole(aperto.valore), testo, aperto.posizione + 1);
    if (trovato == 0 || testo.empty()) return;
    aperto.posizione = trovato;
    ParlaCarattere(aperto.valore[trovato - 1], false);
}

Uscita ServiControl(CampoInCorso& aperto, const TastoPremuto& tasto) {
    // A key that the caller names is its own, even where the field has a use for it.
    if (TastoElencato(tasto, aperto.campo.tastiLocali)) return tasto;
    switch (const char lettera = CarattereIn(tasto.testo, 2)) {
        case 'A': {
            const auto carattere = ValoreServizi(Porzione(aperto.valore, aperto.posizione, 1));
            return carattere ? DigitaCarattere(aperto, *carattere) : std::nullopt;
        }
        case 'B': return ScambiaConAppunti(aperto);
        case 'F': CompattaSpazi(aperto); break;
        case 'N': ChiediAlCalcolatore(aperto, CodiceCalcolo::Menu, ""); break;
        case 'Y': CancellaTratto(aperto, 1, Lunghezza(aperto.valore)); break;
        case 'Z': AnnullaModifiche(aperto); break;
        case 'O':
        case 'R':
        case 'S':
        case 'T':
        case 'X': ComandiParola(aperto, lettera); break;
        default: return UscitaLocale(tasto, aperto.campo.tastiLocali);
    }
    return std::nullopt;
}

Uscita ServiMouse(CampoInCorso& aperto, bool rilascio) {
    const int cella = ColonnaMouse - aperto.colonna + 1;
    const bool nelleColonne = cella >= 0 && cella <= aperto.larghezza + 1;
    if (nelleColonne && RigaMouse == aperto.riga) {
        const int verso = cella == 0 ? -1 : cella > aperto.larghezza ? 1 : 0;
        if (verso != 0 && !rilascio) return std::nullopt;
        VaiAllaPosizione(aperto, aperto.scostamento + cella);
        aperto.scostamento += verso * aperto.larghezza;
    } else if (!rilascio) {
        return std::nullopt;
    } else if (nelleColonne && !aperto.nelModulo && std::abs(RigaMouse - aperto.riga) == 1) {
        aperto.prossimoTasto = {RigaMouse < aperto.riga ? Tasto::Sopra : Tasto::Sotto};
    } else {
        return UscitaDaRiquadro(aperto.campo.tastiLocali, aperto.nelModulo);
    }
    return std::nullopt;
}

// The keys that never end the field; false for any other.
bool ServiComando(CampoInCorso& aperto, const TastoPremuto& tasto) {
    switch (tasto.codice) {
        case Tasto::AltGrCarattere:
        case Tasto::AltGrMaiuscoloCarattere: CercaNelValore(aperto, tasto.testo); break;
        case Tasto::AltCarattere:
            if (tasto.testo != "*" && tasto.testo != "**") return false;
            ParlaValore(aperto);
            break;
        case Tasto::F4: RileggiValore(aperto); break;
        case Tasto::F5: CompitaValore(aperto); break;
        case Tasto::F7:
            if (!aperto.Numerico() || aperto.massimo <= 2) return false;
            ChiediNumeroAiServizi(aperto);
            break;
        case Tasto::F9: Annuncia("Posiziòne:" + TestoNumero(aperto.posizione) + "."); break;
        case Tasto::F10: CommutaEco(); break;
        case Tasto::Inserimento:
            aperto.inserisce = !aperto.inserisce;
            Annuncia(aperto.inserisce ? "Inserimento" : "Sostituziòne");
            break;
        case Tasto::Cancellazione: CancellaCarattere(aperto); break;
        case Tasto::Backspace: CancellaCaratterePrecedente(aperto); break;
        case Tasto::Control(Tasto::Backspace): CancellaTratto(aperto, 1, aperto.posizione - 1); break;
        case Tasto::Control(Tasto::Cancellazione):
            CancellaTratto(aperto, aperto.posizione, Lunghezza(aperto.valore));
            break;
        default:
            return TastoDelloStorico(tasto.codice) ? ScorriStorico(aperto, tasto.codice)
                                                   : ServiTastoDiAiuto(aperto, tasto.codice);
    }
    return true;
}

}  // namespace

Uscita ServiTasto(CampoInCorso& aperto, const TastoPremuto& tasto) {
    if (aperto.DiModulo() && TastoDiPassaggio(tasto.codice)) return ConfermaValore(aperto, tasto);
    if (aperto.campo.modulo == ModoModulo::ConCaratteri && tasto.codice == Tasto::AltGrMaiuscoloCarattere)
        return tasto;
    switch (tasto.codice) {
        case Tasto::Invio: return ConfermaValore(aperto, tasto);
        case Tasto::Esc: return tasto;
        case Tasto::Carattere:
            return tasto.testo.empty() ? std::nullopt : DigitaCarattere(aperto, tasto.testo[0]);
        case Tasto::ControlCarattere: return ServiControl(aperto, tasto);
        case Tasto::Maiuscolo(Tasto::F2):
        case Tasto::Alt(Tasto::F2): return FunzioniLocali(aperto, tasto);
        case Tasto::MousePremuto:
        case Tasto::MouseRilasciato: return ServiMouse(aperto, tasto.codice == Tasto::MouseRilasciato);
        default:
            return ServiComando(aperto, tasto) ? std::nullopt : UscitaLocale(tasto, aperto.campo.tastiLocali);
    }
}
