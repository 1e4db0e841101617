/*
 * Opens the current slot's archive and tests whether it can be changed, turning DOS error codes
 * into spoken explanations. Attempts to open a file for writing go through AccediConRiprova, which
 * repeats them as long as SpiegaErroreDisco reports that the user wants another try.
 * ApriArchivioCorrente accepts a file that can merely be read, while ArchivioScrivibile wants an
 * attempt without error and looks at the memo file too. File size and the slot's record count
 * together tell a new archive from one whose disk is absent.
 */
#include "archives/APERTURA.h"

#include "archives/DEFINIZ.h"
#include "archives/FILEDBF.h"
#include "archives/STATO.h"
#include "dialogs/AVVISI.h"
#include "dialogs/SUBFILE.h"
#include "dialogs/SUBSYS.h"
#include "filemanager/SUBFILE1.h"
#include "speech/TESTO.h"

using machine::OpenMode;
using machine::drives::Fault;

namespace {

namespace Errore {
constexpr int Nessuno = 0, Percorso = 3, Negato = 5, InUso = 32, Rete = 53, ReteInLettura = 65,
              NomeDiRete = 67, RadicePiena = 82, Critico = 83;
}

// False after Esc.
bool ChiediDisco(const std::string& motivo, const std::string& percorso) {
    // AbbandonaMenu is tested after the key, so a menu being abandoned counts as a refusal
    // whatever key was pressed.
    return MostraMessaggio(motivo + ". Inserire il disco contenente il ≡file: ≡≡" + percorso +
                               "≡, poi prèmere un tasto. Esc, per rinunciare.",
                           Voce::Normale, Attesa::Tasto) != Tasto::Esc &&
           !AbbandonaMenu;
}

std::string TestoErrore(const std::string& percorso, int errore) {
    const std::string unita = Sinistra(percorso, 1);
    switch (errore) {
        case Errore::Percorso:
            return "Il percorso: " + PercorsoParlato("", SeparaCartellaNome(percorso).cartella) +
                   ", non esiste.";
        case Errore::InUso:
            return "Il file: ≡≡" + percorso +
                   "≡, è già in uso da un altro utènte. Potrà èssere letto, ma non modificàto.";
        case Errore::Rete:
        case Errore::NomeDiRete: return "Il percorso di rete non esiste. Controllàre il collegamento.";
        case Errore::ReteInLettura:
            return "Il disco: " + unita + ", è una unità di rete accessìbile in sola lettura.";
        case Errore::RadicePiena:
            return "Erròre 82. La cartella principale del disco: " + unita + ", è piena.";
        default:
            return "Erròre" + TestoNumero(errore) + ". Non è possìbile aprire il ≡file: ≡≡" + percorso + "≡.";
    }
}

// The DOS error with which the attempts to open the file for writing ended.
int AccediConRiprova(const std::string& percorso, OpenMode modo) {
    while (true) {
        // The result of the open is a temporary that ends with this statement, so just its code is
        // kept. 0 ends the loop at once, without any explanation.
        const int errore = static_cast<int>(ApriFileDos(percorso, modo).error());
        if (errore == Errore::Nessuno || !SpiegaErroreDisco(percorso, errore)) return errore;
    }
}

// What cannot be written can still be consulted.
bool VerificaAccessoArchivio() {
    const int errore = AccediConRiprova(Corrente().percorso, OpenMode::readWriteOrCreate);
    // Error 5 gets here without a message and passes; 32 and 65 pass after being explained.
    // Others, such as 3 or 83, mean that not even reading can be counted on.
    return errore == Errore::Nessuno || errore == Errore::Negato || errore == Errore::InUso ||
           errore == Errore::ReteInLettura;
}

void AnnunciaFileProtetto(const std::string& percorso) {
    SegnaleErrore();
    MostraMessaggio(
        "Attenziòne. Il ≡file: ≡≡" + percorso +
        "≡, è protètto. Non può essere modificàto. Usàre la: gestione ≡file, per farne una copia o per "
        "tògliere la protezione.");
}

// Asked before the fields are, so that they are not defined in vain.
bool ArchivioCreabile(const std::string& percorso) {
    // Noted before the attempt, because the attempt itself may create the file and would hide that
    // it was missing.
    const bool mancante = !machine::files::info(percorso);
    const int errore = AccediConRiprova(percorso, OpenMode::readWriteOrCreate);
    if (errore == Errore::Negato) AnnunciaFileNonScritto(percorso);
    if (errore != Errore::Nessuno) return false;
    // Another disk, with an archive of that name, may have been put in meanwhile.
    if (mancante && DimensioneFile(percorso) == 0) machine::files::remove(percorso);
    return true;
}

}  // namespace

bool ApriArchivioCorrente() {
    const Slot& slot = Corrente();
    if (!slot.DiArchivio()) {
        PassaAlProgrammaDelDocumento();
        return false;
    }
    while (true) {
        // The size is measured afresh at each test and in each round, since the user may have
        // changed the disk in the meantime.
        if (DimensioneFile(slot.percorso) == ErroreDos::PercorsoNonTrovato && !VerificaAccessoArchivio())
            return false;
        if (DimensioneFile(slot.percorso) < 1 && slot.numeroRecord == 0 && !ArchivioCreabile(slot.percorso))
            return false;
        if (DimensioneFile(slot.percorso) >= 1) return VerificaAccessoArchivio() && LeggiIntestazioneDbf();
        // The assignment takes the result of the whole && expression: ArchivioNuovo becomes true
        // only if the fields were defined and the header was then read back. Giving up on the
        // fields leaves it false.
        if (slot.numeroRecord == 0) return ArchivioNuovo = DefinisciCampi() && LeggiIntestazioneDbf();
        // Reached when the slot is known to have records but the file is missing or empty: with 12
        // records and no file, the wrong disk is in the drive. With 0 records the line above would
        // have defined a new archive.
        if (!ChiediDisco(
                "Il disco in " + Sinistra(slot.percorso, 1) + ", non contiène l'archìvio: " + slot.titolo,
                slot.percorso)) {
            return false;
        }
    }
}

bool ArchivioScrivibile() {
    const std::string archivio = Corrente().percorso, memo = PercorsoMemo(archivio);
    // A protected file is given code 5 without trying to open it, so one message serves both this
    // case and a denied open. The mode differs from the one used when opening the archive, as a
    // mere test must not create a file.
    const int errore =
        FileProtetto(archivio) ? Errore::Negato : AccediConRiprova(archivio, OpenMode::readWrite);
    if (errore == Errore::Negato) AnnunciaFileProtetto(archivio);
    if (errore != Errore::Nessuno) return false;
    if (!FileProtetto(memo)) return true;
    AnnunciaFileProtetto(memo);
    return false;
}

bool SpiegaErroreDisco(const std::string& percorso, int errore) {
    // Denied access is left to the callers, which treat it differently: VerificaAccessoArchivio
    // accepts it, while ArchivioCreabile and ArchivioScrivibile give their own messages.
    if (errore == Errore::Negato) return false;
    SegnaleErrore();
    if (errore != Errore::Critico) {
        MostraMessaggio(TestoErrore(percorso, errore), Voce::Normale);
        return false;
    }
    const auto critico = LeggiErroreCritico();
    const std::string disco = " disco nell'unità: " + Sinistra(percorso, 1);
    // A drive that is not ready is the one case that can return true, and so make AccediConRiprova
    // try again. The other causes are explained and end the attempts.
    if (critico && critico->fault == Fault::notReady) return ChiediDisco("Manca il" + disco, percorso);
    const bool protetto = critico && critico->fault == Fault::writeProtected;
    MostraMessaggio(protetto ? "Il" + disco + ", è protetto." : "Errore nel" + disco + ".", Voce::Normale);
    return false;
}
