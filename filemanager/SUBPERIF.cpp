/*
 * Tells the user about a disk, its space, current folder and label, and reads or writes its label
 * and serial number. A key goes through AnnunciaInfoDisco to a function that makes the text, and
 * an empty text means that the user gave up on the drive, so nothing is shown. The label is asked
 * of the drive's media data first, and looked for among the directory entries only when that
 * fails. A missing label travels as NessunaEtichetta.
 */
#include "filemanager/SUBPERIF.h"

#include "dialogs/AVVISI.h"
#include "dialogs/FORMATO.h"
#include "dialogs/SHELL.h"
#include "dialogs/SUBFILE.h"
#include "dialogs/SUBSYS.h"
#include "filemanager/GSC.h"
#include "speech/TESTO.h"

namespace {

std::string FraseSpazio(const std::string& unita, const Spazio& spazio, bool occupato) {
    const std::string totale = FormattaNumero(spazio.totale);
    // A wholly free disk leaves here, and so does a total of 0, which would otherwise be the
    // divisor of the percentage below.
    if (spazio.libero == spazio.totale)
        return occupato ? "Nessun ≡byte occupato, su " + totale + " disponìbili."
                        : "Il disco: " + unita + ", contiène: " + totale + " ≡byte, tutti disponìbili.";
    const std::int64_t byte = occupato ? spazio.totale - spazio.libero : spazio.libero;
    // Rounded to the nearest: 2 bytes of 3 give 66.67 + 0.5, cut to 67.
    const int percento = static_cast<int>(byte * 100.0 / spazio.totale + 0.5);
    return "Nel disco: " + unita + (occupato ? ", sono occupati: " : " sono disponìbili: ") +
           FormattaNumero(byte) + " ≡byte, su " + totale + "," + TestoNumero(percento) + " per cento.";
}

// These give "" after a give-up.
std::string SpazioParlato(char unita, bool occupato) {
    do {
        const Spazio spazio = SpazioDisco(unita);
        // A negative total means that the disk could not be read; it is asked again for as long as
        // GestisciErroreDisco returns true.
        if (spazio.totale >= 0) return FraseSpazio({unita}, spazio, occupato);
    } while (GestisciErroreDisco(ErroreDisco::NonPronto, unita));
    return {};
}

std::string CartellaCorrenteParlata(char unita) {
    // An empty folder is spoken as the root further down, so a give-up has to leave before that.
    if (VerificaDiscoPronto(unita) == Rimedio::Rinuncia) return {};
    const std::string cartella = CartellaCorrente(unita);
    return cartella.empty() ? "Radice" : PercorsoParlato("", cartella);
}

std::string EtichettaDaDire(std::string_view etichetta) {
    const std::string testo = SenzaSpaziFinali(etichetta);
    return testo.empty() ? NessunaEtichetta : testo;
}

}  // namespace

int NumeroDischetti() {
    return machine::drives::floppyCount();
}

char LetteraDischetto() {
    return machine::drives::singleFloppyLetter();
}

std::string FormatoDischetto(int tipo) {
    if (tipo <= 0) return {};
    return tipo <= 2 ? " da 5 pollici e un quarto," : " da 3 pollici e mezzo,";
}

bool DiscoSostituito(char unita) {
    const bool sostituito = machine::drives::diskChanged(unita);
    // The drive tells it only once, whoever asks.
    if (sostituito) DimenticaCartellaLetta();
    return sostituito;
}

bool AnnunciaInfoDisco(char unita, CodiceTasto tasto) {
    std::string testo;
    switch (tasto) {
        case Tasto::F4:
        case Tasto::F5: testo = SpazioParlato(unita, tasto == Tasto::F4); break;
        case Tasto::F6: testo = EtichettaDisco(unita); break;
        case Tasto::F7: testo = CartellaCorrenteParlata(unita); break;
        default: return false;
    }
    if (!testo.empty()) MostraMessaggio(testo);
    return !testo.empty();
}

std::string EtichettaDisco(char unita) {
    if (const auto disco = machine::drives::media(unita)) return EtichettaDaDire(disco->label);
    if (VerificaDiscoPronto(unita) == Rimedio::Rinuncia) return {};
    const auto trovata = machine::files::find(unita + Radice + "*.*", machine::attribute::label);
    std::string etichetta = trovata ? trovata->front().name : "";
    // A label found as a directory entry may carry the dot of a file name: "MIEIDATI.96" is told
    // as "MIEIDATI 96".
    if (const int punto = Posizione(etichetta, ".")) etichetta[punto - 1] = ' ';
    return EtichettaDaDire(etichetta);
}

std::optional<machine::drives::Media> EtichettaESeriale(char unita) {
    Interrotto = false;
    if (const auto disco = machine::drives::media(unita))
        return {{EtichettaDaDire(disco->label), disco->serial}};
    if (VerificaDiscoPronto(unita) == Rimedio::Rinuncia) return std::nullopt;
    const std::string etichetta = EtichettaDisco(unita);
    // EtichettaDisco puts words in place of a missing label, so only a give-up inside it leaves
    // this empty.
    if (etichetta.empty()) return std::nullopt;
    // A disk that was put in only now must still be told from the one that it replaces.
    return {{etichetta, machine::drives::media(unita)->serial}};
}

bool ScriviEtichettaESeriale(char unita, const machine::drives::Media& disco) {
    Interrotto = false;
    // The words that stand for a missing label must not be written to the disk as its label.
    const std::string etichetta = disco.label == NessunaEtichetta ? "" : disco.label;
    if (machine::drives::setMedia(unita, {etichetta, disco.serial}) == machine::DosError::none) return true;
    // A give-up ends the matter without a second message. Otherwise the failure is announced, and
    // the write is not tried again even if the disk is ready by now.
    if (VerificaDiscoPronto(unita) != Rimedio::Rinuncia) AnnunciaOperazioneImpossibile();
    return false;
}

std::string VersioneDos() {
    return Cifre(machine::process::dosVersion.major) + "." + Cifre(machine::process::dosVersion.minor);
}

void EsameContenuto(const Luogo& luogo) {
    EseguiProgrammaFiglio("SCARMELO", CodiceServiziDisco::EsameCartella, luogo.Intero());
}
