/*
 * Translates between the bytes of a record file's header and StrutturaDbf, without touching any
 * file. Reading checks that the header, the descriptors and the record length agree, so that
 * records can be sliced by each field's offset. Writing derives both lengths from the fields, and
 * StrutturaAmmessa tells beforehand whether they fit. The remaining functions apply the rules of
 * field types and name the memo file that goes with an archive.
 */
#include "archives/FORMADBF.h"

#include <algorithm>

#include "platform/clock.h"
#include "speech/TESTO.h"

namespace {

constexpr char VersioneSemplice = 3, VersioneConMemo = 131, FineDescrittori = '\r';
constexpr int LunghezzaNome = 10, MassimaDimensione = 32767;

int LunghezzaIntestazioneDi(const Campi& campi) {
    // One 32-byte block for the general data, one for each field, and the closing byte: 2 fields
    // give 32 * 3 + 1 = 97.
    return LunghezzaDescrittore * (std::ssize(campi) + 1) + 1;
}

int LunghezzaRecordDi(const Campi& campi) {
    // The 1 is the deletion mark before the first field.
    int lunghezza = 1;
    for (const auto& campo : campi) lunghezza += campo.lunghezza;
    return lunghezza;
}

std::string ConZeri(std::string byte, int lunghezza) {
    byte.resize(lunghezza);
    return byte;
}

CampoArchivio ScomponiDescrittore(std::string_view byte) {
    const std::string_view nome = byte.substr(0, LunghezzaNome);
    // A name that fills all ten bytes has no zero after it; find then returns npos and the whole
    // name is taken.
    return {.nome = std::string(nome.substr(0, nome.find('\0'))),
            .tipo = static_cast<TipoCampo>(byte[11]),
            .lunghezza = byte[16],
            .decimali = byte[17]};
}

std::string Descrittore(const CampoArchivio& campo) {
    // The bytes not set below stay zero.
    std::string byte = ConZeri(Sinistra(Maiuscole(campo.nome), LunghezzaNome), LunghezzaDescrittore);
    byte[11] = static_cast<char>(campo.tipo);
    byte[16] = campo.lunghezza;
    byte[17] = campo.decimali;
    return byte;
}

}  // namespace

std::optional<StrutturaDbf> ScomponiIntestazioneDbf(std::string_view byte) {
    if (!byte.starts_with(VersioneSemplice) && !byte.starts_with(VersioneConMemo)) return std::nullopt;
    StrutturaDbf struttura{.lunghezzaIntestazione = Leggi16(byte, 8),
                           .lunghezzaRecord = Leggi16(byte, 10),
                           .recordDichiarati = Leggi32(byte, PostoConteggio)};
    // Some programs put a byte more after the descriptors.
    const int quanti = Arrotonda((struttura.lunghezzaIntestazione - 33.0) / LunghezzaDescrittore);
    if (quanti < 1 || struttura.lunghezzaIntestazione > Lunghezza(byte) ||
        LunghezzaDescrittore * (quanti + 1) > struttura.lunghezzaIntestazione) {
        return std::nullopt;
    }
    int inizio = 1;
    for (int n = 1; n <= quanti; ++n) {
        CampoArchivio campo = ScomponiDescrittore(byte.substr(n * LunghezzaDescrittore));
        // A field without length is refused, so an accepted record is always longer than its
        // deletion mark.
        if (campo.lunghezza == 0) return std::nullopt;
        campo.inizio = inizio;
        inizio += campo.lunghezza;
        struttura.campi.push_back(campo);
    }
    // Fields of 20 and 8 bytes start at 1 and 21 and end at 29, which must be the stated record
    // length; otherwise every offset would be in doubt.
    if (inizio != struttura.lunghezzaRecord) return std::nullopt;
    return struttura;
}

std::string IntestazioneDbf(const Campi& campi) {
    const char versione = ConCampiMemo(campi) ? VersioneConMemo : VersioneSemplice;
    // The order of the pieces sets their offsets: date at 1, count at 4, header length at 8,
    // record length at 10, then zeros up to 32.
    std::string byte = ConZeri(versione + DataOdiernaDbf() + Byte32(0) +
                                   Byte16(LunghezzaIntestazioneDi(campi)) + Byte16(LunghezzaRecordDi(campi)),
                               LunghezzaDescrittore);
    for (const auto& campo : campi) byte += Descrittore(campo);
    return byte + FineDescrittori;
}

std::string DataOdiernaDbf() {
    const auto oggi = machine::clock::now();
    // One byte each for year, month and day, the year without its century: 2024 is stored as 24.
    return {static_cast<char>(oggi.year % 100), static_cast<char>(oggi.month), static_cast<char>(oggi.day)};
}

bool StrutturaAmmessa(const Campi& campi) {
    // The header alone limits an archive to 1022 fields, as 32 * 1023 + 1 = 32737 while one more
    // field gives 32769.
    return std::max(LunghezzaIntestazioneDi(campi), LunghezzaRecordDi(campi)) <= MassimaDimensione;
}

bool ConCampiMemo(const Campi& campi) {
    return std::ranges::count(campi, TipoCampo::Memo, &CampoArchivio::tipo) > 0;
}

void AssegnaTipo(CampoArchivio& campo, TipoCampo tipo) {
    campo.tipo = tipo;
    // Character and numeric fields keep the length they had; only a numeric one keeps its
    // decimals.
    if (tipo != TipoCampo::Numerico) campo.decimali = 0;
    if (tipo == TipoCampo::Data) campo.lunghezza = 8;
    if (tipo == TipoCampo::Logico) campo.lunghezza = 1;
    if (tipo == TipoCampo::Memo) campo.lunghezza = 10;
}

std::string PercorsoMemo(std::string_view archivio) {
    const int punto = UltimaPosizione(archivio, ".");
    // A dot counts only after the last backslash: C:\A.B\CLIENTI becomes C:\A.B\CLIENTI.DBT, while
    // CLIENTI.DBF loses its extension first.
    const bool conEstensione = punto > UltimaPosizione(archivio, "\\");
    return Sinistra(archivio, conEstensione ? punto - 1 : Lunghezza(archivio)) + ".DBT";
}
