// Whole archives written anew. Each is completed beside the file that it replaces, and takes its place in one
// step.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "archives/FILEDBF.h"
#include "dialogs/FILESEQ.h"

// A work file that is written in large pieces.
class Riscrittura {
public:
    explicit Riscrittura(const std::string& destinazione);

    // A failure is remembered, and announced by Conferma.
    void Scrivi(std::string_view byte);
    void CopiaDa(const std::string& origine);
    void Correggi(std::int64_t scostamento, std::string_view byte);
    // A companion file is put in place just before this one, once both are complete.
    bool Conferma(Riscrittura* compagno = nullptr);

private:
    bool Svuota();
    bool Completa();
    bool Sostituisci();

    std::string destinazione_;
    FileDiLavoro lavoro_;
    std::string attesa_;
    bool guasto_;
};

class NuovoArchivio {
public:
    // The header's date and count are set at the end.
    NuovoArchivio(const std::string& destinazione, std::string_view intestazione);

    // With its deletion mark.
    void Aggiungi(std::string_view record);
    int Conta() const { return conta_; }
    // Gives the archive a memo file: a copy of that one or, when there is no such file, an empty one.
    void CreaFileMemo(const std::string& origine = {});
    bool Conferma(bool conByteDiFine);
    // For one that replaces the current archive, which is then marked as changed and opened again.
    bool SostituisciCorrente(bool conByteDiFine, Ordine ordine);

private:
    std::string destinazione_;
    Riscrittura archivio_;
    std::optional<Riscrittura> memo_;
    int conta_ = 0;
};
