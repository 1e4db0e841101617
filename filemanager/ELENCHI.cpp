/*
 * Reads folders into four numbered pairs of lists, one of files and one of subfolders, and gives
 * access to their entries by position from 1. LeggiCartella empties a pair, has EsaminaCartella
 * search and filter, and remembers the reading so that CartellaGiaLetta can spare a second one.
 * Entries also travel as text, with a nine-byte tail after the name. Failures are reported through
 * Interrotto.
 */
#include "filemanager/ELENCHI.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "dialogs/AVVISI.h"
#include "dialogs/SUBFILE.h"
#include "dialogs/SUBSYS.h"
#include "filemanager/GANCISEL.h"
#include "filemanager/GSC.h"
#include "filemanager/NOMIFILE.h"
#include "filemanager/SUBPERIF.h"
#include "speech/TESTO.h"

namespace {

std::array<ContenutoCartella, NumeroElenchi> elenchi;
int elencoCorrente = 0;

struct LetturaCartella {
    std::string cartella;
    int elenco;
    Filtro filtro;
    bool operator==(const LetturaCartella&) const = default;
};
// Set only after a successful reading, and dropped when its lists are refilled or a new reading
// begins.
std::optional<LetturaCartella> ultimaLettura;

// Both lists of a pair share one slot: 2 and 12 give 2.
int ElencoDeiFile(int elenco) {
    return DiCartelle(elenco) ? elenco - ElencoCartelle(0) : elenco;
}

// Null for numbers outside 0 to 3 and 10 to 13: 4 fails the upper limit, and 14 becomes 4 and
// fails too.
std::vector<VoceElenco>* TrovaElenco(int elenco) {
    const int numero = ElencoDeiFile(elenco);
    if (numero < 0 || numero >= NumeroElenchi) return nullptr;
    return DiCartelle(elenco) ? &elenchi[numero].cartelle : &elenchi[numero].file;
}

bool PassaFiltro(std::string_view nome, Filtro filtro) {
    switch (filtro) {
        case Filtro::Tutti: return true;
        case Filtro::Programmi: return Contiene(".COM.EXE.BAT", Destra(nome, 4));
        // Everything but .COM and .EXE passes as text, so a .BAT is listed both here and among the
        // programs.
        case Filtro::Testi: return !Contiene(".COM.EXE", Destra(nome, 4));
        case Filtro::Archivi: return nome.ends_with(".DBF");
        case Filtro::FileDati: return nome == NomeFiltro;
        case Filtro::Compressi: return nome.ends_with(".ZIP");
        // Cartella and ConParola keep no file in a listing.
        default: return false;
    }
}

// True when the user has put the disk right.
bool RimediaErroreLettura(machine::DosError errore, const std::string& cartella) {
    if (errore == machine::DosError::fileNotFound) {
        MostraMessaggio("Nessun ≡file corrisponde a: ≡≡" + cartella + "≡");
    } else if (errore == machine::DosError::pathNotFound) {
        // A missing path may only mean that the drive is not ready. Riprova asks for a new search;
        // NonServe means that the disk was not at fault, so the path itself is announced as
        // missing.
        const Rimedio rimedio = VerificaDiscoPronto(DiscoDelPercorso(cartella));
        if (rimedio == Rimedio::Riprova) return true;
        if (rimedio == Rimedio::NonServe) AnnunciaPercorsoInesistente(cartella);
    } else {
        AnnunciaOperazioneImpossibile();
    }
    Interrotto = true;
    return false;
}

}  // namespace

std::string VoceElenco::Coda() const {
    // The tail is one byte of attributes, two of time, two of date and four of size. A size of
    // 5,000,000,000 is stored as 4,294,967,295, a negative one as 0.
    const auto byte = std::clamp<std::int64_t>(dimensione, 0, std::numeric_limits<std::uint32_t>::max());
    return static_cast<char>(attributi) + Byte16(dataOra.time) + Byte16(dataOra.date) + Byte32(byte);
}

// Two entries equal in date, time and size are neither newer than the other.
bool PiuRecente(const VoceElenco& voce, const VoceElenco& altra) {
    return voce.dataOra != altra.dataOra ? voce.dataOra > altra.dataOra : voce.dimensione > altra.dimensione;
}

VoceElenco VoceDaTesto(std::string_view testo) {
    // A text shorter than the tail gives an empty entry. Otherwise the last nine bytes are read at
    // the offsets that Coda uses: 0, 1, 3 and 5. With 21 characters, the name is the first 12.
    if (Lunghezza(testo) < LunghezzaCoda) return {};
    const std::string_view coda = testo.substr(testo.size() - LunghezzaCoda);
    testo.remove_suffix(LunghezzaCoda);
    return {std::string(testo),
            static_cast<machine::Attributes>(coda[0]),
            {.date = Leggi16(coda, 3), .time = Leggi16(coda, 1)},
            Leggi32(coda, 5)};
}

VoceElenco VoceDaFile(const machine::FileInfo& file) {
    return {NomeInFormatoFisso(file.name), file.attributes, file.stamp, file.size};
}

VoceElenco VoceDiUnaCartella(std::string_view percorso) {
    const std::string senzaBarra = SenzaBarraFinale(percorso);
    machine::FileInfo file = *machine::files::info(senzaBarra);
    file.name = SeparaCartellaNome(senzaBarra).nome;
    return VoceDaFile(file);
}

const std::vector<VoceElenco>& Elenco(int elenco) {
    // Static, so that the reference returned for a list that does not exist stays valid.
    static const std::vector<VoceElenco> vuoto;
    const auto* voci = TrovaElenco(elenco);
    return voci ? *voci : vuoto;
}

int ContaVoci(int elenco) {
    return static_cast<int>(Elenco(elenco).size());
}

VoceElenco ElencoVoce(int elenco, int n) {
    return n >= 1 && n <= ContaVoci(elenco) ? Elenco(elenco)[n - 1] : VoceElenco{};
}

std::string NomeVoceElenco(int elenco, int n) {
    return NomeDaFormatoFisso(ElencoVoce(elenco, n).nome);
}

void RiempiElenco(int elenco, std::vector<VoceElenco> voci) {
    // Once filled by hand, the lists no longer mirror the folder read. Filling list 12 also
    // forgets a reading of list 2.
    if (ultimaLettura && ultimaLettura->elenco == ElencoDeiFile(elenco)) DimenticaCartellaLetta();
    if (auto* vecchie = TrovaElenco(elenco)) *vecchie = std::move(voci);
}

void SostituisciVoce(int elenco, int n, VoceElenco voce) {
    // A position out of range is ignored. The remembered reading stays valid after a replacement.
    if (n >= 1 && n <= ContaVoci(elenco)) (*TrovaElenco(elenco))[n - 1] = std::move(voce);
}

// The previous list is kept and put back at the end of the scope, so uses can be nested.
ElencoInUso::ElencoInUso(int elenco) : precedente_(std::exchange(elencoCorrente, elenco)) {}

ElencoInUso::~ElencoInUso() {
    elencoCorrente = precedente_;
}

int ElencoCorrente() {
    return elencoCorrente;
}

ContenutoCartella EsaminaCartella(std::string_view cartella, Filtro filtro) {
    const std::string modello = ConBarraFinale(cartella) + "*.*";
    // Hidden and system files are asked for only without a filter; folders are asked for in both
    // cases.
    const machine::Attributes cercati = filtro == Filtro::Tutti ? OgniVoce : machine::attribute::folder;
    auto trovati = machine::files::find(modello, cercati);
    while (!trovati && trovati.error() != machine::DosError::noMoreFiles) {
        // The search is repeated as long as the user puts the disk right; otherwise the result is
        // empty and Interrotto is already set.
        if (!RimediaErroreLettura(trovati.error(), std::string(cartella))) return {};
        trovati = machine::files::find(modello, cercati);
    }

    Interrotto = false;
    ContenutoCartella contenuto;
    contenuto.file.reserve(trovati->size());
    for (const machine::FileInfo& voce : *trovati) {
        if (Sottocartella(voce))
            contenuto.cartelle.push_back(VoceDaFile(voce));
        else if (!voce.isFolder() && PassaFiltro(voce.name, filtro))
            contenuto.file.push_back(VoceDaFile(voce));
    }
    return contenuto;
}

bool LeggiCartella(std::string_view cartella, int elenco, Filtro filtro) {
    // A number outside 0 to 3 throws here, folder lists included.
    ContenutoCartella& contenuto = elenchi.at(elenco);
    // Forgotten before reading, so that a failure leaves no memory of lists that are now empty.
    // The folder name must not be a view into these same lists, whose entries are destroyed by the
    // next step.
    DimenticaCartellaLetta();
    contenuto = {};
    // The archive hook has no result that is read here: its failure is seen only through
    // Interrotto, which must start false.
    Interrotto = false;
    if (DentroUnArchivio(cartella)) {
        GancioElencoCompresso(cartella, elenco);
    } else {
        FiltroElenco[elenco] = filtro;
        contenuto = EsaminaCartella(cartella, filtro);
    }
    if (Interrotto) return false;
    // The lists are those of the disk now in the drive: an earlier change no longer counts.
    DiscoSostituito(DiscoDelPercorso(cartella));
    ultimaLettura = {std::string(cartella), elenco, filtro};
    return true;
}

bool CartellaGiaLetta(std::string_view cartella, int elenco, Filtro filtro) {
    // Folder, list and filter must all match, the folder letter for letter. With nothing
    // remembered the answer is false.
    return ultimaLettura == LetturaCartella{std::string(cartella), elenco, filtro};
}

void DimenticaCartellaLetta() {
    ultimaLettura.reset();
}
