// The listings of ZIP, ARJ and RAR archives, and the pseudo-paths that name a folder inside one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

enum class TipoArchivio { Altro = 0, Zip = 1, Arj = 2, Rar = 3 };
// By the last four characters of the name.
TipoArchivio TipoDellArchivio(std::string_view nome);

struct PostoInArchivio {
    TipoArchivio tipo = TipoArchivio::Altro;
    std::string archivio;  // "C:\DOC\LETTERE.ZIP"
    std::string interna;   // "VECCHIE\ANNO90\", in capitals; empty at the root
    bool operator==(const PostoInArchivio&) const = default;
};
// Splits "C<:\DOC\LETTERE.ZIP>:\VECCHIE\ANNO90". The path of an archive itself stands for its root.
PostoInArchivio PercorsoInArchivio(std::string_view percorso);
// The archive as a drive: "C<:\DOC\LETTERE.ZIP>".
std::string UnitaDellArchivio(std::string_view archivio);

struct VoceArchivio {
    std::string percorso;  // as stored, but with "\" between folders and none at the end
    bool cartella = false;
    std::string coda;  // the nine last bytes of a listing entry

    // Whether it is in that inner folder, or in a folder below it.
    bool Sotto(std::string_view interna) const;
    std::string Nome() const;
};

// ZIP.TMP, which holds the listing of the archive that was opened last.
std::string FileListato();
// The entries of a listing, in its order; none for TipoArchivio::Altro.
std::vector<VoceArchivio> VociDelListato(std::string_view listato, TipoArchivio tipo);
// Those of FileListato; none when it is missing.
std::vector<VoceArchivio> LeggiListato(TipoArchivio tipo);

// The nine bytes for one line of a ZIP listing.
std::string RigaZipInVoce(std::string_view riga);
