// The header of a dBASE III record file, read and written.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Files of other programs may hold other letters; such fields are treated as characters.
enum class TipoCampo : char {
    Nessuno = 0,
    Carattere = 'C',
    Numerico = 'N',
    Data = 'D',
    Logico = 'L',
    Memo = 'M'
};

struct CampoArchivio {
    std::string nome;
    TipoCampo tipo = TipoCampo::Nessuno;
    int lunghezza = 0;
    int decimali = 0;
    int inizio = 0;  // offset in a record, whose deletion mark is at 0

    int CifreIntere() const { return decimali > 0 ? lunghezza - decimali - 1 : lunghezza; }
    std::string_view Nel(std::string_view record) const { return record.substr(inizio, lunghezza); }
};
using Campi = std::vector<CampoArchivio>;

constexpr char RecordValido = ' ', RecordCancellato = '*', FineDati = '\x1A';
constexpr int MassimaLunghezzaCampo = 254, MassimiDecimali = 15;
// Offsets in the header.
constexpr int PostoData = 1, PostoConteggio = 4, LunghezzaDescrittore = 32;

struct StrutturaDbf {
    Campi campi;
    int lunghezzaIntestazione = 0;
    int lunghezzaRecord = 0;
    std::uint32_t recordDichiarati = 0;
};
// From the first bytes of a file. Nothing when they are not a whole and consistent header.
std::optional<StrutturaDbf> ScomponiIntestazioneDbf(std::string_view byte);
// Of an archive without records, dated today.
std::string IntestazioneDbf(const Campi& campi);
std::string DataOdiernaDbf();

// Whether a header and a record of these fields stay within the sizes that the format can state.
bool StrutturaAmmessa(const Campi& campi);
bool ConCampiMemo(const Campi& campi);
// Gives a field its type, with the length and the decimals that the type imposes.
void AssegnaTipo(CampoArchivio& campo, TipoCampo tipo);
std::string PercorsoMemo(std::string_view archivio);
