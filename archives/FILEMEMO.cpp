/*
 * Stores texts in 512-byte blocks, each text closed by an end mark, with the number of the next
 * free block at the start of block 0. ScriviTestoMemo reuses the former blocks or appends at the
 * block found by BloccoLibero, and returns the number that the caller has to keep in the record.
 * The TestoMemo from LeggiTestoMemo carries the block count that a later writing or
 * LiberaTestoMemo relies on. Each call opens the file for itself, so nothing is shared between
 * calls.
 */
#include "archives/FILEMEMO.h"

#include <algorithm>

#include "archives/FORMADBF.h"
#include "speech/FILEDOS.h"
#include "speech/TESTO.h"

using machine::File;
using machine::OpenMode;

namespace {

constexpr std::int64_t LunghezzaBlocco = 512;
// A free block further than this beyond the end of the file is not a sign of a cut file, but of a damaged
// number.
constexpr int MassimiBlocchiMancanti = 0x10000;
constexpr std::int64_t BytePerLettura = 64 * 1024;

// Rounds up: 512 bytes take 1 block, 513 take 2, and none take 0.
int BlocchiPer(std::int64_t byte) {
    return (byte + LunghezzaBlocco - 1) / LunghezzaBlocco;
}

// Whatever the first block says, never one that holds text.
int BloccoLibero(File& file) {
    // Block 0 always counts as taken. A last block that starts with an end mark holds no text: the
    // empty file of 513 bytes spans 2 blocks, but its free block is 1.
    int occupati = std::max(BlocchiPer(file.size()), 1);
    const auto ultimo = LeggiFileDaPosizione(file, (occupati - 1) * LunghezzaBlocco, 1).value_or("");
    if (occupati > 1 && ultimo.starts_with(FineDati)) --occupati;
    const std::int64_t dichiarato = Leggi32(LeggiFileDaPosizione(file, 0, 4).value_or(""));
    // A declared number below the real end is ignored, since writing there would cover text. With
    // 4 blocks in use, a declared 6 is believed, and Accoda fills the gap.
    return dichiarato > occupati && dichiarato <= occupati + MassimiBlocchiMancanti ? dichiarato : occupati;
}

bool ScriviBloccoLibero(File& file, int blocco) {
    return ScriviFileDaPosizione(file, 0, Byte32(blocco));
}

// Some readers stop only at two end marks.
std::string InBlocchi(std::string_view testo) {
    std::string byte = std::string(testo) + FineDati + FineDati;
    // Room is reckoned for one end mark only, and the second stays if it fits: a text of 510 bytes
    // keeps both in 1 block, one of 511 loses the second, and one of 512 takes 2 blocks. The rest
    // is filled with zeros.
    byte.resize(BlocchiPer(testo.size() + 1) * LunghezzaBlocco);
    return byte;
}

// What a cut file lacks is filled with end marks, or its last text would run on into the new one.
bool Accoda(File& file, int blocco, const std::string& byte) {
    const std::int64_t dimensione = file.size(), inizio = blocco * LunghezzaBlocco;
    const std::int64_t da = std::min(dimensione, inizio);
    // One block is enough, because BloccoLibero goes back at most to the last block of the file.
    const std::string coperti = LeggiFileDaPosizione(file, da, LunghezzaBlocco).value_or("");
    // The free block is raised after the text is in place, so it does not count a text that was
    // not written.
    if (ScriviFileDaPosizione(file, da, Ripeti(FineDati, inizio - da) + byte) &&
        ScriviBloccoLibero(file, blocco + BlocchiPer(byte.size()))) {
        return true;
    }
    TroncaFile(file, dimensione);
    ScriviFileDaPosizione(file, da, coperti);
    return false;
}

void AccorciaSeUltimo(File& file, const TestoMemo& memo, int blocchiRimasti) {
    // Another text follows unless this one reaches the free block. A text at block 5 with 3 blocks
    // is the last when the free one is 8; keeping 1 block makes 6 free and cuts the file to 6 *
    // 512 + 1 bytes. A memo without blocks stops here too.
    if (blocchiRimasti == memo.blocchi || memo.bloccoIniziale + memo.blocchi < BloccoLibero(file)) return;
    const int libero = memo.bloccoIniziale + blocchiRimasti;
    if (ScriviFileDaPosizione(file, libero * LunghezzaBlocco, {&FineDati, 1}) &&
        ScriviBloccoLibero(file, libero))
        TroncaFile(file, libero * LunghezzaBlocco + 1);
}

}  // namespace

std::string FileMemoVuoto() {
    return AllineaSinistra(Byte32(1), LunghezzaBlocco) + FineDati;
}

std::optional<TestoMemo> LeggiTestoMemo(const std::string& percorso, int bloccoIniziale) {
    TestoMemo memo{.bloccoIniziale = bloccoIniziale};
    // A field without text and a missing or empty file are not failures: both give an empty text.
    if (bloccoIniziale == 0 || DimensioneFile(percorso) < 1) return memo;
    auto file = ApriHandleDos(percorso, OpenMode::read);
    if (!file) return std::nullopt;
    // A text without its end mark ends where the file's blocks end, as its first block says.
    const std::int64_t dichiarato = Leggi32(LeggiFileDaPosizione(*file, 0, 4).value_or(""));
    const std::int64_t inizio = bloccoIniziale * LunghezzaBlocco,
                       fine = dichiarato > bloccoIniziale ? dichiarato * LunghezzaBlocco : file->size(),
                       limite = std::min(fine, inizio + MassimoTestoMemo);
    std::int64_t da = inizio;
    while (da < limite) {
        const auto byte = LeggiFileDaPosizione(*file, da, std::min(BytePerLettura, limite - da));
        if (!byte) return std::nullopt;
        if (byte->empty()) break;
        const std::size_t marca = byte->find(FineDati);
        memo.testo += byte->substr(0, marca);
        if (marca != std::string::npos) {
            // The mark is counted with the text, as in InBlocchi: a mark at offset 511 means 1
            // block, at 512 it means 2.
            memo.blocchi = BlocchiPer(da - inizio + marca + 1);
            return memo;
        }
        da += byte->size();
    }
    memo.blocchi = BlocchiPer(da - inizio);
    // False only when the reading stopped at MassimoTestoMemo; reaching the end of the blocks or
    // of the file still gives a whole text.
    memo.intero = da >= fine || da < limite;
    return memo;
}

std::optional<int> ScriviTestoMemo(const std::string& percorso, const TestoMemo& precedente,
                                   std::string_view testo) {
    auto file = ApriHandleDos(percorso, OpenMode::readWriteOrCreate);
    if (!file || (file->size() == 0 && !ScriviFileDaPosizione(*file, 0, FileMemoVuoto())))
        return std::nullopt;
    const std::string byte = InBlocchi(testo);
    const int blocchi = BlocchiPer(byte.size());
    // Without a former text there are 0 blocks and the new one needs at least 1, so it is
    // appended. A text that moves leaves its old blocks as they were, and the record can still
    // point to them until it gets the new number.
    const bool sulPosto = blocchi <= precedente.blocchi;
    const int blocco = sulPosto ? precedente.bloccoIniziale : BloccoLibero(*file);
    const bool scritto =
        sulPosto ? ScriviFileDaPosizione(*file, blocco * LunghezzaBlocco, byte) : Accoda(*file, blocco, byte);
    if (!scritto) return std::nullopt;
    if (sulPosto) AccorciaSeUltimo(*file, precedente, blocchi);
    return file->sync() == machine::DosError::none ? std::optional(blocco) : std::nullopt;
}

void LiberaTestoMemo(const std::string& percorso, const TestoMemo& memo) {
    if (auto file = ApriHandleDos(percorso, OpenMode::readWrite)) AccorciaSeUltimo(*file, memo, 0);
}
