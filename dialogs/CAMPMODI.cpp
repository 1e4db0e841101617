// Changes to the value of a field: typing, deleting, and the answers of other programs.

#include <algorithm>
#include <cmath>

#include "dialogs/AVVISI.h"
#include "dialogs/CAMPAPER.h"
#include "dialogs/FORMATO.h"
#include "dialogs/SHELL.h"
#include "speech/NUMLETT.h"
#include "speech/SUBAUDIO.h"
#include "speech/TASTI.h"
#include "speech/TESTO.h"

namespace {

void RifiutaPerCampoPieno() {
    Annuncia("Campo pieno, impossibile inserire.", Annuncio::Errore);
}

// Attivo is the master switch: without it the other two bits count for nothing.
EcoTastiera EcoConfigurato() {
    if (!(OpzioniEcoLettere & EcoLettere::Attivo)) return EcoTastiera::Nessuno;
    const bool caratteri = OpzioniEcoLettere & EcoLettere::Caratteri;
    if (OpzioniEcoLettere & EcoLettere::Parole)
        return caratteri ? EcoTastiera::CaratteriEParole : EcoTastiera::Parole;
    return caratteri ? EcoTastiera::Caratteri : EcoTastiera::Nessuno;
}

// A minus is a sign only at the start of a number; elsewhere it is an operator, or possibly a
// local key.
bool SegnoMeno(const CampoInCorso& aperto, char carattere) {
    return aperto.Numerico() && carattere == '-' && aperto.posizione == 1;
}

// True when the character belongs in the number; any other is dealt with here.
bool AccettaInNumero(CampoInCorso& aperto, char carattere) {
    if (Cifra(carattere) || Contiene("., ", carattere) || SegnoMeno(aperto, carattere)) return true;
    if (!Contiene("+-*/^", carattere)) {
        Annuncia("Errore. Si possono imméttere solo nùmeri.", Annuncio::Errore);
    } else if (aperto.posizione == 1) {
        Annuncia("Errore. Non si può mèttere un operatore aritmètico all'inizio del campo.",
                 Annuncio::Errore);
    } else if (aperto.posizione > 2) {
        // The calculator gets the place after the operator and the expression so far: "12" with
        // the cursor on 3 and a '+' send 4, a comma, and 12+.
        ChiediAlCalcolatore(aperto, CodiceCalcolo::Espressione,
                            TestoNumero(aperto.posizione + 1) + "," + aperto.valore + carattere);
    }
    return false;
}

// A number too long for the field gives up decimals, as far as it has any.
std::string ArrotondaPerCampo(const std::string& numero, int massimo) {
    // Only decimals are given up. 3.14159 in a field of 5 has its point at 2, which leaves 3
    // decimals: 3141.59 rounds to 3142 and gives 3.142. A whole part that is too long by itself
    // stays too long, and is left for SostituisciNelValore to judge.
    const int punto = Posizione(numero, ".");
    if (Lunghezza(numero) <= massimo || punto == 0) return numero;
    const double scala = std::pow(10.0, std::max(massimo - punto, 0));
    return SenzaSpaziIniziali(TestoNumero(std::floor(Valore(numero) * scala + 0.5) / scala));
}

void PrendiNumero(CampoInCorso& aperto, const std::string& numero) {
    if (!SostituisciNelValore(aperto, 1, Lunghezza(aperto.valore), ArrotondaPerCampo(numero, aperto.massimo)))
        return;
    DisegnaValore(aperto);
    ParlaValore(aperto);
}

// Each deletion ends by naming the character that would go next, so only the first of a run names its own.
void TogliCarattere(CampoInCorso& aperto, int posizione, CodiceTasto tasto) {
    // Read before the removal, since afterwards this place holds the next character.
    const char carattere = aperto.valore[posizione - 1];
    SostituisciNelValore(aperto, posizione, 1, "");
    DisegnaValore(aperto);
    if (aperto.tastoPrecedente != tasto) ParlaCarattere(carattere, false);
    if (AssistenzaMassima()) Annuncia("Cancèlla " + NomeLettera(carattere, true) + ".");
}

}  // namespace

// Positions count from 1: in "casa", one character at 2 replaced by "o" gives "cosa" with the
// cursor on 3. The result is built aside, so a refusal leaves value and cursor untouched.
bool SostituisciNelValore(CampoInCorso& aperto, int da, int quanti, std::string_view testo) {
    std::string nuovo =
        Sinistra(aperto.valore, da - 1) + std::string(testo) + Porzione(aperto.valore, da + quanti);
    // A value already longer than the field may still be edited, as long as it does not grow.
    if (Lunghezza(nuovo) > std::max(aperto.massimo, Lunghezza(aperto.valore))) {
        if (aperto.Numerico()) {
            RifiutaPerCampoPieno();
            return false;
        }
        Annuncia("Troncamento, per lunghezza campo superata.", Annuncio::Errore);
        // The cut falls at the end, so text inserted in the middle pushes out the old tail.
        nuovo.resize(aperto.massimo);
    }
    aperto.valore = std::move(nuovo);
    aperto.campo.cambiato = true;
    VaiAllaPosizione(aperto, da + Lunghezza(testo));
    return true;
}

Uscita DigitaCarattere(CampoInCorso& aperto, char carattere) {
    const TastoPremuto tasto{Tasto::Carattere, {carattere}};
    // A sign that is a local key is returned without entering the value; letters, digits and the
    // minus that starts a number are typed even when listed.
    if (!LetteraOCifra(carattere) && !SegnoMeno(aperto, carattere) &&
        TastoElencato(tasto, aperto.campo.tastiLocali))
        return tasto;

    if (aperto.posizione > aperto.massimo) {
        Annuncia("Fine campo", Annuncio::Errore);
    } else if (aperto.Numerico() && !AccettaInNumero(aperto, carattere)) {
        return std::nullopt;
    } else if (aperto.inserisce && Lunghezza(aperto.valore) >= aperto.massimo) {
        RifiutaPerCampoPieno();
    } else {
        // The value takes start and text from the echo's answer, not from the cursor and the
        // character.
        Digitato digitato = EcoDigitazione({.carattere = carattere,
                                            .testo = aperto.valore,
                                            .cursore = aperto.posizione,
                                            .eco = EcoConfigurato(),
                                            .silenziosa = aperto.tipo == "O"});
        // The value keeps a decimal point, which is what ArrotondaPerCampo looks for.
        if (aperto.Numerico() && carattere == ',') digitato.testo = ".";
        SostituisciNelValore(aperto, digitato.inizio, aperto.inserisce ? 0 : 1, digitato.testo);
    }
    return std::nullopt;
}

void ChiediAlCalcolatore(CampoInCorso& aperto, int codice, std::string_view testo) {
    if (!EseguiProgrammaFiglio("CALCOLO", codice, testo) || RisultatoTesto.empty()) return;
    const std::string risultato = RisultatoTesto;
    // In a number the result replaces the whole value; in a text field it takes only the place of
    // the character under the cursor.
    if (aperto.Numerico()) return PrendiNumero(aperto, risultato);
    ParlaPerTipo(risultato, TipoElenco::Numero);
    SostituisciNelValore(aperto, aperto.posizione, 1, risultato);
}

void ChiediNumeroAiServizi(CampoInCorso& aperto) {
    if (EseguiProgrammaFiglio("SERVIZI", CodiceServizi::CampoNumerico,
                              Cifre(aperto.massimo) + " " + aperto.valore) &&
        !RisultatoTesto.empty())
        PrendiNumero(aperto, Rifila(RisultatoTesto));
}

void CancellaCarattere(CampoInCorso& aperto) {
    if (aperto.posizione > Lunghezza(aperto.valore)) return AnnunciaFineScritto();
    // In "casa" with the cursor on 2 the a goes, the cursor stays, and the s now under it is
    // spoken.
    TogliCarattere(aperto, aperto.posizione, Tasto::Cancellazione);
    if (aperto.posizione <= Lunghezza(aperto.valore))
        ParlaCarattere(aperto.valore[aperto.posizione - 1], false);
}

void CancellaCaratterePrecedente(CampoInCorso& aperto) {
    if (aperto.posizione == 1) return Annuncia("Inizio campo", Annuncio::Errore);
    // In "casa" with the cursor on 3 the a at 2 goes, the cursor falls back to 2, and the c before
    // it is spoken.
    TogliCarattere(aperto, aperto.posizione - 1, Tasto::Backspace);
    if (aperto.posizione > 1) ParlaCarattere(aperto.valore[aperto.posizione - 2], false);
}

// Both ends are included: from 2 to 3 removes two characters.
void CancellaTratto(CampoInCorso& aperto, int da, int a) {
    if (a < da) return;
    SostituisciNelValore(aperto, da, a - da + 1, "");
    DisegnaValore(aperto);
    if (aperto.valore.empty()) Annuncia("Campo cancellato");
}

void CompattaSpazi(CampoInCorso& aperto) {
    const int posizione = aperto.posizione;
    // Each side of the cursor is compacted by itself, so the length of the left one is the new
    // cursor place. In "uno   due" with the cursor on 5, a blank, the left side becomes "uno " and
    // the cursor ends on 4.
    const bool traParole = CarattereIn(aperto.valore, posizione) == ' ';
    const std::string sinistra = NormalizzaSpazi(Sinistra(aperto.valore, posizione)) + (traParole ? " " : "");
    // On the last letter of a word the blank that follows must stay, or two words would become one.
    const std::string destra = NormalizzaSpazi(Porzione(aperto.valore, posizione + 1));
    const bool fineParola = !traParole && !destra.empty() && CarattereIn(aperto.valore, posizione + 1) == ' ';
    const std::string nuovo = sinistra + (fineParola ? " " : "") + destra;
    // Without a difference the field must not be marked as changed.
    if (nuovo != aperto.valore) SostituisciNelValore(aperto, 1, Lunghezza(aperto.valore), nuovo);
    VaiAllaPosizione(aperto, Lunghezza(sinistra));
}

void AnnullaModifiche(CampoInCorso& aperto) {
    // Nothing to undo is a key that did nothing, and the user must hear that it did nothing.
    if (aperto.valoreIniziale.empty() || (!aperto.campo.cambiato && aperto.valore == aperto.valoreIniziale))
        return SegnaleErrore();
    // Put back directly, so that no length check can cut or refuse it.
    aperto.valore = aperto.valoreIniziale;
    aperto.campo.cambiato = false;
    aperto.posizione = 1;
    DisegnaValore(aperto);
    if (LivelloAssistenza < Assistenza::Minima) Annuncia("Modìfiche annullàte");
}
