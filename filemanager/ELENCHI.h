// The content of folders, held in numbered lists, and the state that the selection components share.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/VOCEMENU.h"
#include "platform/files.h"
#include "speech/GUARDIA.h"

struct VoceElenco {
    std::string nome;  // in fixed form; a full path in the selected-files list and in search results
    machine::Attributes attributi = machine::attribute::none;
    machine::FileStamp dataOra;
    std::int64_t dimensione = 0;
    bool operator==(const VoceElenco&) const = default;

    // The nine bytes that follow the name in menus and files. A size beyond 32 bits is stored as the largest.
    std::string Coda() const;
    std::string Testo() const { return nome + Coda(); }
};
// Of two with the same date and time, the longer counts as the newer.
bool PiuRecente(const VoceElenco& voce, const VoceElenco& altra);
VoceElenco VoceDaTesto(std::string_view testo);
VoceElenco VoceDaFile(const machine::FileInfo& file);
// Of the folder or file at a full path. A root has a blank name; what does not exist has a tail of zeros.
VoceElenco VoceDiUnaCartella(std::string_view percorso);

// What a search asks for in order to miss nothing.
constexpr machine::Attributes OgniVoce =
    machine::attribute::hidden | machine::attribute::system | machine::attribute::folder;
// A folder other than "." and "..".
inline bool Sottocartella(const machine::FileInfo& voce) {
    return voce.isFolder() && !voce.name.starts_with('.');
}

// What is being chosen, and so which files a listing keeps. Folders are always listed.
enum class Filtro {
    Cartella = -1,  // for ScegliFile only
    Tutti = 0,      // the only one that shows hidden and system files
    Programmi = 1,
    Testi = 2,
    Archivi = 3,
    FileDati = 4,  // the file called NomeFiltro
    Compressi = 5,
    ConParola = 100,  // for RicercaFile only
};

enum class Ordinamento {
    Nessuno = 0,
    Nome = 1,  // or path
    Lunghezza = 2,
    DataOra = 3,
    Estensione = 4,
    Attributo = 5,
    NomeDopoPercorso = 6,
};

enum class Risalita { Nessuna, Radice, Precedente };

// Lists 0 to 3 hold files; the folders found with those of list k are in list k + 10.
constexpr int NumeroElenchi = 4;
constexpr int ElencoCartelle(int elencoFile) {
    return elencoFile + 10;
}
constexpr bool DiCartelle(int elenco) {
    return elenco >= ElencoCartelle(0);
}

inline namespace StatoSelezioneFile {
// The last listing, sort, disk check or long operation was given up, or failed.
inline bool Interrotto = false;
inline std::array<Filtro, NumeroElenchi> FiltroElenco{};
inline std::string NomeProposto;
// Left by a file list that was ended with "\" or "."; see SeguiRichiestaNavigazione.
inline Risalita RichiestaNavigazione = Risalita::Nessuna;
// Of the disk that was in the drive when the disk menu offered to replace it.
inline std::string EtichettaSorgente;
inline std::uint32_t SerialeDisco = 0;
inline std::array<std::string, 4> CartellaArchiviatori;
}  // namespace StatoSelezioneFile

inline namespace FiltroNome {
inline std::string NomeFiltro;
inline std::string ParolaTipoFile;  // completes "≡file d"
}  // namespace FiltroNome

// A list that does not exist is empty. Copy it before a recursion that reads folders into it again.
const std::vector<VoceElenco>& Elenco(int elenco);
int ContaVoci(int elenco);
// Entry n, from 1; an empty one when there is none.
VoceElenco ElencoVoce(int elenco, int n);
// "NAME.EXT".
std::string NomeVoceElenco(int elenco, int n);
void RiempiElenco(int elenco, std::vector<VoceElenco> voci);
void SostituisciVoce(int elenco, int n, VoceElenco voce);

// Makes a list the one from which menus of type TipoElenco::File take their items.
class ElencoInUso : Guardia {
public:
    explicit ElencoInUso(int elenco);
    ~ElencoInUso();

private:
    int precedente_;
};
int ElencoCorrente();

// Fills a file list and its folder list from "C:\DATI", or from a folder inside a compressed archive. A
// failure is announced, leaves both lists empty and sets Interrotto.
bool LeggiCartella(std::string_view cartella, int elenco, Filtro filtro = Filtro::Tutti);

struct ContenutoCartella {
    std::vector<VoceElenco> file;
    std::vector<VoceElenco> cartelle;
};
// The same reading of a real folder, for a caller that only looks or counts: no list is touched.
ContenutoCartella EsaminaCartella(std::string_view cartella, Filtro filtro = Filtro::Tutti);

// Whether the last LeggiCartella was this very one, and nothing has made it stale since.
bool CartellaGiaLetta(std::string_view cartella, int elenco, Filtro filtro);
// After a change to a disk: the next folder menu reads its folder again.
void DimenticaCartellaLetta();

// The states, when given, travel with their entries. Esc leaves the entries partly sorted, sets Interrotto
// and gives false.
bool OrdinaElenco(int elenco, Ordinamento chiave, StatoVoci* stato = nullptr);
// The same for a list of paths, of which only the index changes.
struct SorgenteVoci;
bool OrdinaElenco(SorgenteVoci& sorgente, Ordinamento chiave, StatoVoci* stato = nullptr);
