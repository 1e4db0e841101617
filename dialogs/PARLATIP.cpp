// The routines of FORMATO.h that speak: texts by their kind, and the echo of typing.

#include "dialogs/FORMATO.h"
#include "dialogs/GANCI.h"
#include "dialogs/NAVIGA.h"
#include "dialogs/SUBFILE.h"
#include "speech/LETTURA.h"
#include "speech/NUMLETT.h"
#include "speech/ORARIO.h"
#include "speech/TESTO.h"
#include "speech/VOCI.h"

namespace {

std::string ConPunto(std::string_view testo) {
    return std::string(testo) + (testo.ends_with('.') ? "" : ".");
}

// The text must not be empty, since Caratteri takes its first character; ParlaPerTipo returns
// before calling this on an empty one.
std::string FrasePerTipo(std::string_view testo, TipoElenco tipo) {
    switch (tipo) {
        case TipoElenco::FileConPercorso:
        case TipoElenco::NomeFile: return NomeFileParlato(testo) + ".";
        case TipoElenco::Cifre: return RaggruppaCifre(testo) + ".";
        case TipoElenco::Caratteri: return NomeLetteraConCaso(testo.front()) + ".";
        case TipoElenco::File: return std::string(testo) + ".";
        case TipoElenco::Numero: return NumeroInParole(testo) + ".";
        default: return ConPunto(testo);
    }
}

// The code page has no capitals for most accented vowels.
std::string ConBloccoMaiuscole(char carattere) {
    // The two strings run in parallel, with E twice for the two accents: "ò" is fifth and gives
    // "O'". The result is then two characters long, so callers must not count on one.
    const int accentata = Posizione("àèéìòù", std::string(1, carattere));
    if (accentata == 0 || !TastoShiftPremuto(machine::shift::capsLock)) return std::string(1, carattere);
    return {CarattereIn("AEEIOU", accentata), '\''};
}

// Handles a character that is neither letter nor digit, which closes the word before the cursor.
// Direction -1 keeps text after the cursor out of that word.
Digitato EcoFineParola(const Digitazione& digitazione, EcoTastiera eco) {
    const char carattere = digitazione.carattere;
    const Limiti limiti = DelimitaUnita(digitazione.testo, digitazione.cursore - 1, Unita::Parola, -1);
    const bool completata = LetteraOCifra(CarattereIn(digitazione.testo, digitazione.cursore - 1));
    const std::string parola = completata ? EstraiUnita(digitazione.testo, limiti) : "";

    if (eco == EcoTastiera::Parole && completata) ParlaTesto(parola);
    // A word of one letter was already spoken when it was typed.
    if (eco == EcoTastiera::CaratteriEParole && parola.size() > 1) ParlaTesto(parola);
    if (eco != EcoTastiera::Nessuno && (eco != EcoTastiera::Parole || carattere > ' '))
        ParlaCarattere(carattere, false);
    // The service's text replaces the word as well as the character, so the position returned is
    // the start of the word, not the cursor.
    if (digitazione.servizioParola && completata && carattere != '.')
        return {GancioServiziTesto(parola + carattere), limiti.inizio};
    return {std::string(1, carattere), digitazione.cursore};
}

}  // namespace

void SegnalaMaiuscola(char carattere) {
    if (carattere >= 'A' && carattere <= 'Z') EffettoSonoro(6000);
}

void ParlaPerTipo(std::string_view testo, TipoElenco tipo, int numero) {
    if (testo.empty()) return;
    // Zero means no number.
    const std::string prefisso = numero == 0 ? "" : TestoNumero(numero) + ", ";
    switch (tipo) {
        case TipoElenco::Complesso:
        case TipoElenco::Compitato:
        case TipoElenco::Fonetico:
            if (numero != 0) ParlaTesto(prefisso);
            // The type is cast to the reading mode, so these three values must match in both
            // enums. The number is spoken apart, to keep it out of the spelling.
            LeggiTestoPerUnita({.intervallo = {.testo = testo, .ultimo = Lunghezza(testo)},
                                .modo = static_cast<ModoLettura>(tipo)});
            break;
        case TipoElenco::EtichettaValore:
        case TipoElenco::Tasti: ParlaEtichettaValore(testo, tipo); break;
        case TipoElenco::SenzaPunto:
        case TipoElenco::Numerato: ParlaTesto(testo); break;
        default: ParlaTesto(prefisso + FrasePerTipo(testo, tipo));
    }
}

void ParlaEtichettaValore(std::string_view testo, TipoElenco tipo) {
    const int duePunti = Posizione(testo, ":");
    ImpostaVoce(Voce::Etichette);
    // A label of one to three characters is taken as a key and spoken by its name: in "F10:" the
    // colon is at 4.
    if (tipo == TipoElenco::Tasti && duePunti >= 2 && duePunti <= 4) {
        const std::string tasto = Sinistra(testo, duePunti - 1);
        ParlaTesto(NomeTasto({ValoreTasto(tasto), tasto}) + ":");
    } else if (duePunti > 0) {
        ParlaTesto(Sinistra(testo, duePunti));
    }
    // Set before the check for an interruption, so that an early return does not leave the voice
    // of the labels in use.
    ImpostaVoce(Voce::Valori);
    if (duePunti > 0 && ParlatoInterrotto()) return;
    // With no colon duePunti is 0, and the whole text is spoken as the value.
    ParlaTesto(Porzione(ConPunto(testo), duePunti + 1));
    if (TipoSintetizzatore == Sintetizzatore::Apollo && !ParlatoInterrotto()) Pausa(2);
}

// Returns what to insert and where. A letter or digit goes in at the cursor, while another
// character goes through EcoFineParola, which may replace the word. When a letter is not spoken, a
// capital is still marked by a sound.
Digitato EcoDigitazione(const Digitazione& digitazione) {
    const EcoTastiera eco = digitazione.silenziosa ? EcoTastiera::Nessuno : digitazione.eco;
    if (!LetteraOCifra(digitazione.carattere)) return EcoFineParola(digitazione, eco);
    if (eco == EcoTastiera::Caratteri || eco == EcoTastiera::CaratteriEParole) {
        ParlaCarattere(digitazione.carattere, false);
    } else {
        SegnalaMaiuscola(digitazione.carattere);
    }
    return {ConBloccoMaiuscole(digitazione.carattere), digitazione.cursore};
}

bool ControllaInterruzione() {
    if (StatoInterruzione < Interruzione::OgniTasto) return false;
    // With no speech to listen to, the wait lasts for its estimated time, during which a key still
    // counts.
    const bool muto = TipoSintetizzatore == Sintetizzatore::Nessuno || LivelloParlato == Parlato::Spento;
    const auto tasto = muto ? AttendiStimaParlato() : LeggiTasto();
    // The key is only looked at: it goes back, so that whoever reads next finds it.
    if (tasto) RimettiTasto(*tasto);
    return tasto.has_value();
}
