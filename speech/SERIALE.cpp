// The synthesizers on a serial port. None of them reports its progress, so speech is timed by estimate.

#include <algorithm>

#include "dialogs/SHELL.h"
#include "dialogs/SUBNAVRO.h"
#include "platform/ports.h"
#include "speech/DISPOSIT.h"
#include "speech/NUMLETT.h"
#include "speech/ORARIO.h"
#include "speech/SINTESI.h"
#include "speech/SUBAUDIO.h"
#include "speech/SUBSCHER.h"
#include "speech/TESTO.h"
#include "speech/VIDEO.h"
#include "speech/VOCI.h"

namespace {

using enum Sintetizzatore;

constexpr int TentativiScrittura = 4, MassimoErroriAvvio = 8;
constexpr double AttesaModem = 4;
// Characters per second for the speed steps 1 to 9; GradinoApollo() - 1 is the index.
constexpr double CaratteriAlSecondoApollo[] = {7.4, 8.5, 9.7, 12, 13.2, 17.3, 20.2, 23.4, 25};
const std::string FineTesto = "\n\r\n";

std::optional<machine::Port> PortaSintesi;
// Counts failed write attempts, even when a retry then succeeds. AvviaSeriale and ParlaSuSeriale
// set it back to zero, and InviaTesto stops as soon as it is not zero.
int ErroriPorta = 0;

// True when a modem answers on the port, which is then not taken for a synthesizer's. A failed
// write or silence counts as no modem.
bool ControllaModem(machine::Port& porta) {
    if (!porta.write("AT&FE1\r\n")) return false;
    const double scadenza = Secondi() + AttesaModem;
    // The answer may arrive in pieces, so they are gathered until "OK" and its line end are
    // complete. Each read gets only the time left of the four seconds.
    for (std::string risposta; Secondi() < scadenza;) {
        const std::string ricevuti = porta.read(scadenza - Secondi());
        if (ricevuti.empty()) break;
        risposta += Maiuscole(ricevuti);
        if (Contiene(risposta, "OK\r\n")) return true;
    }
    return false;
}

bool ApriPorta(const std::string& porta, bool controllaModem) {
    // The old port is closed first, since the one to open may be the same.
    PortaSintesi.reset();
    PortaSintesi = machine::Port::open(porta + ",N,8,1");
    if (PortaSintesi && controllaModem && ControllaModem(*PortaSintesi)) PortaSintesi.reset();
    return PortaSintesiAperta();
}

// Cuts the device short with its stop code, except for the Seriale type, which gets none.
// Interrompi then puts the key back and records the interruption.
void FermaParlato(const TastoGrezzo& tasto) {
    if (TipoSintetizzatore != Seriale)
        ScriviSuPortaSintesi((TipoSintetizzatore == Difon ? '\x1A' : '\x18') + FineTesto);
    Interrompi(tasto);
}

// Returns how many of the characters were spoken.
int AttendiApollo(int caratteri) {
    // At step 4, 120 characters last 120 / 12 = 10 seconds; a key after 2.5 seconds gives 30
    // characters spoken. The cap at caratteri - 1 keeps an interrupted text from counting as
    // finished.
    const double durata = caratteri / CaratteriAlSecondoApollo[GradinoApollo() - 1];
    const double inizio = Secondi();
    const auto tasto = AttendiInterruzione(durata);
    if (!tasto) return caratteri;
    const int detti = std::min<int>(Arrotonda(caratteri * (Secondi() - inizio) / durata), caratteri - 1);
    FermaParlato(*tasto);
    return detti;
}

// Waits one character's estimated time after another, so the count at an interruption is the
// number of full waits.
int AttendiCaratteri(int caratteri) {
    for (int detti = 0; detti < caratteri; ++detti) {
        if (const auto tasto = AttendiStimaParlato()) {
            FermaParlato(*tasto);
            return detti;
        }
    }
    return caratteri;
}

// A short text takes longer to say than its characters suggest.
void PausaTestoBreve(int caratteri) {
    // The pauses add up: 10 characters wait 0.5 + 0.2 + 0.1 = 0.8 seconds, 60 wait 0.6, and 100 or
    // more do not wait.
    for (const double soglia : {20, 50, 100})
        if (caratteri < soglia) Pausa(caratteri / soglia);
}

// The Apollo cannot read numbers, so it gets them in words.
void InviaCifreApollo(std::string_view cifre) {
    // Digits such as "007" go out unchanged, because their value would lose the zeros.
    if (cifre.size() == 1 || cifre.front() == '0') return ScriviSuPortaSintesi(cifre);
    const std::string parole = NumeroInLettere(Valore(cifre));
    ScriviSuPortaSintesi(parole);
    // The wait is for the length of the words, not of the digits, since the words are what is
    // spoken.
    if (ErroriPorta == 0) AttendiApollo(Lunghezza(parole));
}

// Returns how many characters went out before a key or a write error.
int InviaTesto(std::string_view testo) {
    int inviati = 0, colonna = 0;
    char precedente = '\0';
    while (inviati < Lunghezza(testo) && ErroriPorta == 0) {
        const std::string_view resto = testo.substr(inviati);
        const bool numero = TipoSintetizzatore == Apollo && Cifra(resto.front());
        // For the Apollo a whole run of digits is one piece, so that it can be worded as one
        // number; otherwise a piece is one character.
        const std::string_view pezzo = resto.substr(0, numero ? resto.find_first_not_of("0123456789") : 1);
        for (int i = 1; i <= Lunghezza(pezzo); ++i)
            colonna = EcoCarattere(CarattereVisibile(resto, i), colonna);

        // Line ends go out as blanks, and a blank after a blank is not sent. Both still count in
        // inviati, which must remain a position in the original text.
        const char carattere = Contiene(FineRiga, pezzo.front()) ? ' ' : pezzo.front();
        if (numero) {
            InviaCifreApollo(pezzo);
            // Leaves before the number is counted, so reading can resume at its first digit.
            if (ParlatoInterrotto()) break;
        } else if (carattere != ' ' || precedente != ' ') {
            ScriviSuPortaSintesi({&carattere, 1});
        }
        precedente = carattere;
        inviati += Lunghezza(pezzo);
        // The Difon is fed at speaking pace, so a key stops it before the rest has been sent.
        if (TipoSintetizzatore == Difon && ErroriPorta == 0 && AttendiCaratteri(1) == 0) break;
    }
    return inviati;
}

}  // namespace

// Relies on the serial types standing together in Sintetizzatore, from Difon to Seriale.
bool SintetizzatoreSeriale() {
    return TipoSintetizzatore >= Difon && TipoSintetizzatore <= Seriale;
}

int RigaPortaSintetizzatore() {
    switch (TipoSintetizzatore) {
        case Difon: return 2;
        case Audiobraille: return 3;
        case Apollo: return 6;
        case Seriale: return 7;
        default: return 0;
    }
}

bool PortaSintesiAperta() {
    return PortaSintesi.has_value();
}

void ChiudiPortaSintetizzatore() {
    PortaSintesi.reset();
}

void ApriPortaSintetizzatore(bool controllaModem) {
    const std::string riserva = "COM2:9600";
    if (!SintetizzatoreSeriale() || ApriPorta(PortaDispositivo(RigaPortaSintetizzatore()), controllaModem))
        return;
    // If the reserve port does not open either, PortaSintesi stays empty and AvviaSeriale reports
    // SenzaPorta.
    if (!ApriPorta(riserva, controllaModem)) return;
    // The set-up program lets the user record the right port, and may need it meanwhile.
    ChiudiPortaSintetizzatore();
    EseguiComandoScambio(CartellaEseguibili() + "PORTE.EXE");
    ApriPorta(riserva, false);
}

// Tries up to four times and reports failure only through ErroriPorta. Without an open port it
// does nothing and counts no error.
void ScriviSuPortaSintesi(std::string_view byte) {
    for (int tentativo = 0; PortaSintesi && tentativo < TentativiScrittura; ++tentativo) {
        if (PortaSintesi->write(byte)) return;
        ++ErroriPorta;
    }
}

void InizializzaSerialeSintesi() {
    if (TipoSintetizzatore == Difon) InviaAlSintetizzatore("2");
    if (TipoSintetizzatore == Apollo) InviaAlSintetizzatore("@S0@P0");
}

// Reopens the port and repeats the start command until a round passes without a write error. With
// four failures a round the count goes 4, 8, 12, so the third round is the last. Audiobraille and
// Seriale have no start command, so for them an open port is enough.
AvvioSeriale AvviaSeriale(bool controllaModem) {
    for (ErroriPorta = 0; ErroriPorta <= MassimoErroriAvvio;) {
        ApriPortaSintetizzatore(controllaModem);
        if (!PortaSintesi) return AvvioSeriale::SenzaPorta;
        const int erroriPrima = ErroriPorta;
        InizializzaSerialeSintesi();
        if (ErroriPorta == erroriPrima) return AvvioSeriale::Riuscito;
    }
    return AvvioSeriale::SenzaRisposta;
}

// Returns the characters spoken, or nullopt when the port is missing or fails, which makes
// ParlaParte restart the device.
std::optional<int> ParlaSuSeriale(std::string_view testo) {
    if (!PortaSintesi) return std::nullopt;
    ErroriPorta = 0;
    int detti = InviaTesto(testo);
    if (ErroriPorta == 0) ScriviSuPortaSintesi(FineTesto);
    // Tested before the errors, so that an interrupted reading keeps its position even if a write
    // failed as well.
    if (ParlatoInterrotto()) return detti;
    if (ErroriPorta != 0) return std::nullopt;

    if (TipoSintetizzatore == Apollo) return AttendiApollo(detti);
    // The Difon has already been waited for, character by character, in InviaTesto.
    if (TipoSintetizzatore != Difon) detti = AttendiCaratteri(detti);
    if (TipoSintetizzatore != Seriale && !ParlatoInterrotto()) PausaTestoBreve(detti);
    return detti;
}
