// Low-level file routines: opening, tests by name, critical errors, blocks, and shifting inside a file.
// Positions count from 1, except where they are called offsets. Failures are negative DOS error codes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "dialogs/COMUNE.h"
#include "platform/drives.h"
#include "platform/files.h"

namespace ErroreDos {
constexpr int FileNonTrovato = -2, PercorsoNonTrovato = -3, TroppiFile = -4, AccessoNegato = -5,
              Critico = -83;
}
int CodiceErrore(machine::DosError errore);

machine::Result<machine::File> ApriHandleDos(std::string_view nome, machine::OpenMode modo);
bool TroncaFile(machine::File& file, std::int64_t lunghezza);
// Fewer bytes at the end of the file; nothing when the read fails.
std::optional<std::string> LeggiFileDaPosizione(machine::File& file, std::int64_t scostamento,
                                                std::size_t quanti);
// True only when every byte was written.
bool ScriviFileDaPosizione(machine::File& file, std::int64_t scostamento, std::string_view byte);
// The next bytes of the file, fewer at its end.
std::string INPUTx(machine::File& file, std::size_t quanti);

// Of the first file that matches, hidden ones included; negative when there is none.
std::int64_t DimensioneFile(std::string_view nome);
std::optional<machine::FileStamp> DataOraFileDos(std::string_view nome);
enum class Percorso { Inesistente, Cartella, File };
// Wildcards are allowed.
Percorso TipoPercorso(std::string_view percorso);
// Makes every missing folder: 1, or a negative error.
int CreaPercorso(std::string_view percorso);

std::optional<machine::drives::CriticalError> LeggiErroreCritico();
[[noreturn]] void RiavviaComputer();
// An operating-system call failed where none was expected to: says and prints the line, and ends the program.
[[noreturn]] void ErroreInatteso(std::string_view diagnosi);

constexpr std::int64_t FinoAllaFine = -1;
// A failure sets EsitoFile and gives what was read.
std::string CaricaBloccoFile(std::string_view nome, std::int64_t inizio = 1,
                             std::int64_t quanti = FinoAllaFine);
// Moves `quanti` bytes (0: the whole tail) towards the end or, with a negative shift, the start. The room is
// taken first, so a full disk leaves the file as it was. The file never shrinks. Also sets EsitoFile.
Esito TraslaFile(machine::File& file, std::int64_t da, std::int64_t spostamento, std::int64_t quanti = 0);
