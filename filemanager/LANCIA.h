// Running outside programs: the archivers with their lists of files, and any program with the speech aids.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "doscommands/SUBZIP.h"

// In the order of CartellaArchiviatori; each kind of archive has the number of its extractor.
enum class Compressore { Pkzip = 0, Pkunzip = 1, Arj = 2, Rar = 3 };
inline Compressore Decompressore(TipoArchivio tipo) {
    return static_cast<Compressore>(tipo);
}
std::string NomeCompressore(Compressore compressore);
// Its folder, which the user may have searched for. Nothing, with Interrotto set, when it stays unknown.
std::optional<std::string> CercaCompressore(Compressore compressore);

// The selected entries of a list, each after the folder if one is given; a folder stands for all it holds.
std::vector<std::string> ArgomentiFile(std::string_view cartella, int elenco, std::string_view selezione);
// The one argument that stands for every file.
std::vector<std::string> TuttiIFileDi(std::string_view cartella);
// "*.*" for a file list that is selected whole, else ArgomentiFile.
std::vector<std::string> ArgomentiAbbreviati(std::string_view cartella, int elenco,
                                             std::string_view selezione);

struct ComandoCompressore {
    std::string programma;  // with all that comes before the files
    std::vector<std::string> file;
    std::string opzioni;    // what comes after them
    char prefisso = '@';    // of the name of a list file
    bool conLista = false;  // even if the files would fit on the line
    std::string cartella;   // to run in
    bool ricarica = false;  // it is a program of the suite, which reads and changes the settings
};

// The files, or the prefix and FILELIST.TMP when they are too many or one could be taken for something else
// than a name. They are added to `argomenti`, the result of an earlier call. Nothing, after a message, when
// that file cannot be written.
std::optional<std::string> ListaFileComando(const ComandoCompressore& comando,
                                            const std::string& argomenti = {});

namespace CodiceCompressore {
constexpr int NonAvviato = -1, Fatto = 0, ArchivioAssente = 9, Danneggiato = 11, PienoInCompressione = 14,
              PienoInEstrazione = 50, Fermato = 255;
}
// The exit code. Without files nothing is run.
int EseguiCompressore(const ComandoCompressore& comando);

// Announces the outcome. False, with Interrotto set, when the program was not started.
bool EseguiProgrammaEsterno(std::string_view cartella, std::string_view programma,
                            std::string_view argomenti);
