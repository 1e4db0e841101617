// The list of loaded documents, TALPVAR.TMP for texts and ARCHVAR.TMP for archives, as every program reads
// it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct DocumentoCaricato {
    std::string percorso;
    std::string titolo;
    std::string terzaRiga;
    std::array<std::int32_t, 10> numeri{};
    std::string quintaRiga;

    // From 1. Their meaning belongs to the program that works on the document, except for the first.
    std::int32_t& Numero(int n) { return numeri.at(n - 1); }
    std::int32_t Numero(int n) const { return numeri.at(n - 1); }
};
// The numbers that whoever loads a document sets: any type but that of an archive is a text.
constexpr int NumeroTipo = 1, NumeroModo = 3;
constexpr int DocumentoTesto = 1, DocumentoArchivio = 101, ModoScrittura = 3;

// Who made the list.
namespace OrigineElenco {
constexpr char Memo = 4, GestioneFile = 5, ComandiDos = 10;
}

struct ElencoCaricati {
    char origine = 0;
    int corrente = 0;  // from 1
    std::vector<DocumentoCaricato> documenti;
};

std::string PercorsoElencoTesti();
std::string PercorsoElencoArchivi();
// Nothing when the file is missing or damaged. The current slot of a list that has any is one of them.
std::optional<ElencoCaricati> LeggiElencoCaricati(std::string_view percorso);
bool ScriviElencoCaricati(std::string_view percorso, const ElencoCaricati& elenco);

// The work files of an archive's slot: its order file, and the copies made before its first change, with the
// path of the archive that they were taken from.
std::string FileOrdineSlot(int slot);
std::string CopiaArchivioSlot(int slot);
std::string CopiaMemoSlot(int slot);
std::string OrigineCopiaSlot(int slot);
// The path that the note names; nothing without a note. The archives program may write more after it.
std::optional<std::string> OrigineCopia(int slot);
