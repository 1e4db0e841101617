/*
 * Looks up names, makes folders, and reads, writes and shifts blocks of files for the speech
 * modules, on top of the machine layer. Block work goes through LeggiFileDaPosizione and
 * ScriviFileDaPosizione, which take offsets from 0, while CaricaBloccoFile and TraslaFile take
 * positions from 1 and subtract one on the way down. Those two leave their outcome in the shared
 * EsitoFile, so it has to be read before the next call. ErroreInatteso ends the program when a
 * call that must succeed does not.
 */
#include "speech/FILEDOS.h"

#include <algorithm>

#include "dialogs/SUBSYS.h"
#include "platform/console.h"
#include "platform/process.h"
#include "speech/SUBAUDIO.h"
#include "speech/TESTO.h"

namespace {

using machine::DosError;
namespace attribute = machine::attribute;

constexpr std::int64_t DimensioneBlocco = 65485;

machine::Result<machine::FileInfo> PrimoTrovato(std::string_view modello, machine::Attributes anche = 0) {
    const auto trovati = machine::files::find(modello, attribute::hidden | attribute::system | anche);
    if (!trovati && trovati.error() != DosError::noMoreFiles) return trovati.error();
    if (trovati->empty()) return DosError::fileNotFound;
    return trovati->front();
}

// The bytes are really written, since a file that is merely extended reserves no room on the disk.
bool AllungaFile(machine::File& file, std::int64_t lunghezza) {
    const std::int64_t iniziale = file.size();
    // A file already long enough skips the loop, as happens when a shift goes towards the start.
    // From 100000 to 200000 bytes it writes 65485 zeros, then the remaining 34515.
    for (std::int64_t fine = iniziale; fine < lunghezza; fine += DimensioneBlocco) {
        if (ScriviFileDaPosizione(file, fine, Ripeti('\0', std::min(lunghezza - fine, DimensioneBlocco))))
            continue;
        // Giving back the blocks already added restores the old length, so a full disk costs the
        // caller nothing.
        TroncaFile(file, iniziale);
        return false;
    }
    return true;
}

// Towards the end the last block goes first, so that no byte is overwritten before it has been moved.
Esito SpostaBlocchi(machine::File& file, std::int64_t inizio, std::int64_t fine, std::int64_t spostamento) {
    if (!AllungaFile(file, fine + spostamento)) return Esito::NonScritto;
    while (inizio < fine) {
        const std::int64_t quanti = std::min(fine - inizio, DimensioneBlocco);
        // Moving 100000 bytes from offset 0 by +10 copies offsets 34515 to 99999 first, then 0 to
        // 34514. With a negative shift the order is reversed for the same reason.
        const std::int64_t da = spostamento > 0 ? fine - quanti : inizio;
        const auto blocco = LeggiFileDaPosizione(file, da, quanti);
        // A short read counts as a failure, since going on would leave a hole in the moved range.
        if (!blocco || std::ssize(*blocco) != quanti) return Esito::NonLetto;
        if (!ScriviFileDaPosizione(file, da + spostamento, *blocco)) return Esito::NonScritto;
        if (spostamento > 0) {
            fine -= quanti;
        } else {
            inizio += quanti;
        }
    }
    return Esito::Fatto;
}

}  // namespace

// Negated so that one return value can carry either a size, as in DimensioneFile, or an error:
// file not found, 2 in DOS, becomes -2.
int CodiceErrore(DosError errore) {
    return -static_cast<int>(errore);
}

machine::Result<machine::File> ApriHandleDos(std::string_view nome, machine::OpenMode modo) {
    return machine::File::open(nome, modo);
}

bool TroncaFile(machine::File& file, std::int64_t lunghezza) {
    file.seek(lunghezza);
    return file.truncate(lunghezza) == DosError::none;
}

std::optional<std::string> LeggiFileDaPosizione(machine::File& file, std::int64_t scostamento,
                                                std::size_t quanti) {
    // A negative offset is refused, but one past the end gives an empty string, which is not a
    // failure.
    if (scostamento < 0) return std::nullopt;
    // A count taken from a damaged file may be absurd.
    std::string byte(std::min<std::size_t>(quanti, std::max<std::int64_t>(file.size() - scostamento, 0)),
                     '\0');
    file.seek(scostamento);
    const auto letti = file.read(byte);
    if (!letti) return std::nullopt;
    byte.resize(*letti);
    return byte;
}

bool ScriviFileDaPosizione(machine::File& file, std::int64_t scostamento, std::string_view byte) {
    if (scostamento < 0) return false;
    file.seek(scostamento);
    const auto scritti = file.write(byte);
    // DOS can report a full disk as a short count without an error, so the count is compared too.
    return scritti && *scritti == byte.size();
}

std::string INPUTx(machine::File& file, std::size_t quanti) {
    auto byte = LeggiFileDaPosizione(file, file.position(), quanti);
    // ErroreInatteso does not return, so the line below is reached only with a value.
    if (!byte) ErroreInatteso("INPUTx$, reg.flags AND 1");
    return std::move(*byte);
}

std::int64_t DimensioneFile(std::string_view nome) {
    const auto file = PrimoTrovato(nome);
    return file ? file->size : CodiceErrore(file.error());
}

std::optional<machine::FileStamp> DataOraFileDos(std::string_view nome) {
    const auto file = PrimoTrovato(nome);
    return file ? std::optional(file->stamp) : std::nullopt;
}

Percorso TipoPercorso(std::string_view percorso) {
    // A root such as "C:\" is answered without asking the disk, and before its final backslash
    // could be stripped below.
    if (percorso == "\\" || Porzione(percorso, 2) == ":\\") return Percorso::Cartella;
    if (percorso.ends_with('\\')) percorso.remove_suffix(1);
    if (percorso.empty()) return Percorso::Inesistente;
    const bool conJolly = percorso.find_first_of("*?") != percorso.npos;
    // A pattern needs a search, and its first match decides between file and folder.
    const auto voce = conJolly ? PrimoTrovato(percorso, attribute::folder) : machine::files::info(percorso);
    if (!voce) return Percorso::Inesistente;
    return voce->isFolder() ? Percorso::Cartella : Percorso::File;
}

// Takes a full path with a drive, since the first three characters are skipped as the root.
// "C:\A\B" makes "C:\A", then "C:\A\B". After a failure the folders already made stay.
int CreaPercorso(std::string_view percorso) {
    constexpr int Radice = 3;
    for (int fine = Radice; fine < Lunghezza(percorso);) {
        fine = Posizione(percorso, "\\", fine + 1);
        if (fine == 0) fine = Lunghezza(percorso) + 1;
        const std::string cartella = Sinistra(percorso, fine - 1);
        if (TipoPercorso(cartella) == Percorso::Cartella) continue;
        const DosError errore = machine::files::makeFolder(cartella);
        if (errore != DosError::none) return CodiceErrore(errore);
    }
    return 1;
}

std::optional<machine::drives::CriticalError> LeggiErroreCritico() {
    return machine::drives::takeCriticalError();
}

void RiavviaComputer() {
    machine::process::restartMachine();
}

void ErroreInatteso(std::string_view diagnosi) {
    static bool inCorso = false;
    // Printed before speaking, so the line is out even if speech fails. A nested call finds
    // `inCorso` set, skips the speech and exits.
    machine::console::writeError(diagnosi);
    // Speaking the line may itself fail.
    if (!inCorso) {
        const ValoreTemporaneo guardia(inCorso, true);
        AbbandonaMenu = false;
        ModoInterruzione(Interruzione::Mai);
        ParlaSempre(Sostituisci(diagnosi, "≡", ""));
    }
    machine::process::exit(1);
}

std::string CaricaBloccoFile(std::string_view nome, std::int64_t inizio, std::int64_t quanti) {
    // Opening and reading failures share this one value of Esito.
    constexpr Esito BloccoNonLetto = Esito::GiaEsistente;
    auto file = ApriFileDos(nome, machine::OpenMode::read);
    EsitoFile = file ? Esito::Fatto : BloccoNonLetto;
    if (!file) return {};
    // A start of 0 asks for the whole file, whatever `quanti` says.
    if (inizio == 0) {
        inizio = 1;
        quanti = FinoAllaFine;
    }
    if (quanti == FinoAllaFine) quanti = file->size() - inizio + 1;
    // Nothing to read is no failure here: an empty file read to its end gives "" with EsitoFile at
    // Fatto.
    if (quanti <= 0) return {};
    std::string blocco = LeggiFileDaPosizione(*file, inizio - 1, quanti).value_or("");
    if (blocco.empty()) EsitoFile = BloccoNonLetto;
    return blocco;
}

Esito TraslaFile(machine::File& file, std::int64_t da, std::int64_t spostamento, std::int64_t quanti) {
    const std::int64_t fine = quanti == 0 ? file.size() : std::min(da + quanti - 1, file.size());
    // Bytes that would land before the start of the file are dropped.
    if (spostamento < 0) da = std::max(da, 1 - spostamento);
    // An empty range is a success. Otherwise `da` becomes an offset and `fine` stays as it is: 20
    // bytes from position 11 are offsets 10 to 30, the end excluded.
    EsitoFile = da < 1 || da > fine ? Esito::Fatto : SpostaBlocchi(file, da - 1, fine, spostamento);
    if (EsitoFile != Esito::Fatto) machine::console::writeError("traslafile");
    return EsitoFile;
}
