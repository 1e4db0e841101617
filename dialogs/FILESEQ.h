// Files that are read and written whole: line files, and the safe way to replace any file.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "speech/GUARDIA.h"

std::optional<std::string> LeggiInteroFile(std::string_view nome);
// Only CR LF ends a line, and the last one may lack it.
std::vector<std::string> RigheDelTesto(std::string_view testo);
std::string TestoDelleRighe(const std::vector<std::string>& righe);
// A missing file has no lines.
std::vector<std::string> RigheDelFile(std::string_view nome);
// Whether a line holds a whole number and nothing else but blanks.
bool RigaNumerica(std::string_view riga);

// A file written beside the one that it is to replace, or to make. Unless it is confirmed it vanishes, and
// the old file is never seen half changed (machine::files::createWorkFile). A new file takes the long name of
// `omonimo` as in machine::File::open. One that is `senzaNome` is for a target that is not there (else its
// opening is accessDenied), and has no name at all until it is put in place, where the host allows.
class FileDiLavoro : Guardia {
public:
    explicit FileDiLavoro(std::string_view destinazione, std::string_view omonimo = {},
                          bool senzaNome = false);
    ~FileDiLavoro();

    // A failure, that of the opening included, is remembered and makes Conferma fail.
    bool Scrivi(std::string_view byte);
    machine::File& File() { return file_; }
    machine::DosError ErroreApertura() const { return apertura_; }

    enum class Cura {
        SuDisco,  // the user's data: on the disk itself before the old content goes
        Rapida,   // what is only handed from program to program
    };
    bool Conferma(Cura cura = Cura::SuDisco);
    // Without `sostituisce` a file that has taken the name meanwhile stays, and the answer is accessDenied.
    machine::DosError Posa(Cura cura, bool sostituisce);
    // Instead: the work file takes a long name of its folder that nothing has, and the alias that it earns.
    machine::DosError Battezza(Cura cura, std::string_view nomeLungo);

private:
    machine::DosError Chiudi(Cura cura);

    std::string destinazione_;
    std::string omonimo_;
    std::string nome_;
    machine::File file_;
    machine::DosError apertura_ = machine::DosError::none;
    bool guasto_ = false;
};
// Creates or replaces a file through a FileDiLavoro.
bool ScriviInteroFile(std::string_view nome, std::string_view contenuto,
                      FileDiLavoro::Cura cura = FileDiLavoro::Cura::Rapida);

// The same for a file that the suite keeps for itself, such as the state handed from program to program: a
// protection that the user gave it does not stop its replacement, as it does not stop its removal at a start.
bool ScriviFileProprio(std::string_view nome, std::string_view contenuto);

// A line file begins with a remembered menu choice, in 16 bits, and CR LF.
constexpr int LunghezzaIntestazione = 4;
std::string IntestazioneFileRighe(int scelta = 0);
struct FileRighe {
    int scelta = 0;
    std::vector<std::string> righe;
};
// A missing file is an empty one.
FileRighe LeggiFileRighe(std::string_view nome);
bool ScriviFileRighe(std::string_view nome, const FileRighe& file);
// Replaces line n, from 1, or without a new line removes it. A failure leaves the file as it was.
bool SostituisciRiga(std::string_view nome, int n, const std::optional<std::string>& nuova);
