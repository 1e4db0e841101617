/*
 * Turns a program name into the paths where it may lie and takes the first that holds data. It
 * also writes the speech state into a helper on disk before that helper is run. Both jobs treat a
 * file of size zero as absent.
 */
#include "filemanager/ESTERNI.h"

#include "dialogs/SUBSYS.h"
#include "filemanager/SUBSELF.h"
#include "platform/process.h"
#include "speech/FILEDOS.h"
#include "speech/SINTESI.h"
#include "speech/TESTO.h"

namespace {

constexpr int ScostamentoStato = 3;

bool EseguibileOspite(std::string_view inizio) {
    return inizio.starts_with("#!") || inizio.starts_with("\177ELF");
}

}  // namespace

std::vector<std::string> CandidatiProgramma(std::string_view nome) {
    std::vector<std::string> candidati;
    const auto cercaIn = [&](std::string cartella) {
        cartella += nome;
        // A dot anywhere counts as an extension: "A.EXE" gives one path per folder, "A" gives
        // three, with .COM first.
        if (Contiene(nome, '.'))
            candidati.push_back(cartella);
        else
            for (const char* estensione : {".COM", ".EXE", ".BAT"})
                candidati.push_back(cartella + estensione);
    };
    cercaIn("");
    std::vector<std::string> cartelle = Dividi(TogliSpazi(machine::process::variable("PATH")), ";");
    // A closing ";" in PATH can leave an empty last entry, which names no folder.
    if (!cartelle.empty() && cartelle.back().empty()) cartelle.pop_back();
    for (const std::string& cartella : cartelle) cercaIn(ConBarraFinale(cartella));
    return candidati;
}

std::string CercaProgrammaNelPath(std::string_view nome) {
    for (const std::string& candidato : CandidatiProgramma(nome))
        if (DimensioneFile(candidato) > 0) return candidato;
    return {};
}

bool ScriviStatoSintesi(std::string_view programma, std::string_view seguito) {
    const std::string percorso = CartellaProgrammi + std::string(programma);
    if (DimensioneFile(percorso) <= 0) return false;
    // A helper that cannot be written still runs, with the state that it already holds.
    auto file = ApriFileDos(percorso, machine::OpenMode::readWrite);
    // Four bytes show either mark: "#!" takes two of them, "\177ELF" all four.
    if (file && !EseguibileOspite(INPUTx(*file, 4)))
        ScriviFileDaPosizione(*file, ScostamentoStato, StatoSintesi().append(seguito));
    return true;
}
