// File services on top of DOS: opening, indexing lines, deleting by pattern, the current drive and folder.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

// Forgets any earlier critical error first, and tells the user when too many files are open. A file that has
// to be made takes the long name of `omonimo`.
machine::Result<machine::File> ApriFileDos(std::string_view nome, machine::OpenMode modo,
                                           std::string_view omonimo = {});

// The positions, from 1, at which the lines of a file's content start.
std::vector<std::uint32_t> CercaRighe(std::string_view contenuto, std::size_t inizio);

struct FileMenu {
    std::string percorso;
    std::size_t inizio = 1;
};
// Where a menu is, given its name, "n>name" or a path; nothing when the file is missing or empty.
std::optional<FileMenu> ApriFileMenu(std::string_view nome);

char UnitaCorrente();
// The drive that a path names, in capitals, else the current one.
char UnitaDelPercorso(std::string_view percorso);
// Without the drive and the leading "\"; 0 is the current drive.
std::string CartellaCorrente(char unita = 0);

// Hidden files too. Wildcards match the name that each file has on the host, so that "*.TMP" never takes a
// longer extension that its 8.3 alias cuts short. EsitoFile tells whether one could not be deleted.
void CancellaFileCorrispondenti(std::string_view modello);

struct CartellaENome {
    std::string cartella;  // with its final ":" or "\"
    std::string nome;
};
CartellaENome SeparaCartellaNome(std::string_view percorso);
// Only the name that SeparaCartellaNome would give, as part of the same text.
std::string_view NomeNelPercorso(std::string_view percorso);
