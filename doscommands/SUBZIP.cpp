#include "doscommands/SUBZIP.h"

#include <algorithm>

#include "dialogs/COMUNE.h"
#include "dialogs/FILESEQ.h"
#include "filemanager/SUBFILE1.h"
#include "speech/TESTO.h"

namespace {

// The columns at which the details of an entry start. Each part of the date and time has two digits.
struct Colonne {
    int dimensione, cifreDimensione;
    int giorno, mese, anno;
    int ora;
    bool conSecondi;
};
constexpr Colonne ColonneZip{1, 9, 31, 34, 37, 41, false};
constexpr Colonne ColonneArj{14, 10, 48, 45, 42, 51, true};
constexpr Colonne ColonneRar{13, 10, 40, 43, 46, 49, false};
constexpr int ColonnaNomeZip = 63, ColonnaCartellaRar = 56;

std::string CodaDaRiga(std::string_view riga, const Colonne& colonne) {
    const auto campo = [&](int da) { return AllineaSinistra(Porzione(riga, da, 2), 2); };
    const auto dataOra =
        ImpaccaDataOra(campo(colonne.giorno) + "-" + campo(colonne.mese) + "-" + campo(colonne.anno),
                       campo(colonne.ora) + ":" + campo(colonne.ora + 3) + ":" +
                           (colonne.conSecondi ? campo(colonne.ora + 6) : "00"));
    const double byte = Valore(Porzione(riga, colonne.dimensione, colonne.cifreDimensione));
    return static_cast<char>(machine::attribute::archive) + Byte16(dataOra.time) + Byte16(dataOra.date) +
           Byte32(Arrotonda(std::clamp<double>(byte, 0, UINT32_MAX)));
}

// A stored name may hold dashes too.
bool Filetto(std::string_view riga) {
    return Contiene(riga, "-----") && riga.find_first_not_of("- ") == riga.npos;
}

VoceArchivio NuovaVoce(std::string_view percorso, bool cartella, std::string coda) {
    VoceArchivio voce{Sostituisci(Rifila(percorso), "/", "\\"), cartella, std::move(coda)};
    if (voce.percorso.ends_with('\\')) {
        voce.percorso.pop_back();
        voce.cartella = true;
    }
    return voce;
}

}  // namespace

TipoArchivio TipoDellArchivio(std::string_view nome) {
    const std::string estensione = Maiuscole(Destra(nome, 4));
    if (estensione == ".ZIP") return TipoArchivio::Zip;
    if (estensione == ".ARJ") return TipoArchivio::Arj;
    return estensione == ".RAR" ? TipoArchivio::Rar : TipoArchivio::Altro;
}

PostoInArchivio PercorsoInArchivio(std::string_view percorso) {
    const int fine = Posizione(percorso, ">");
    if (fine == 0) return {TipoDellArchivio(percorso), std::string(percorso)};
    const std::string archivio = Sinistra(percorso, 1) + Porzione(percorso, 3, fine - 3);
    std::string interna = Maiuscole(Porzione(percorso, fine + 3));
    if (!interna.empty() && !interna.ends_with('\\')) interna += '\\';
    return {TipoDellArchivio(archivio), archivio, interna};
}

std::string UnitaDellArchivio(std::string_view archivio) {
    return Sinistra(archivio, 1) + "<" + Porzione(archivio, 2) + ">";
}

bool VoceArchivio::Sotto(std::string_view interna) const {
    return percorso.size() > interna.size() && Maiuscole(percorso).starts_with(interna);
}

std::string VoceArchivio::Nome() const {
    return Porzione(percorso, UltimaPosizione(percorso, "\\") + 1);
}

std::string FileListato() {
    return CartellaTemp + "ZIP.TMP";
}

std::vector<VoceArchivio> VociDelListato(std::string_view listato, TipoArchivio tipo) {
    const auto righe = Dividi(Sostituisci(listato, "\r", ""), "\n");
    auto riga = std::ranges::find_if(righe, Filetto);
    if (tipo == TipoArchivio::Altro || riga == righe.end()) return {};
    const auto fine = std::find_if(++riga, righe.end(), Filetto);

    std::vector<VoceArchivio> voci;
    const int righePerVoce = tipo == TipoArchivio::Zip ? 1 : 2;
    for (; fine - riga >= righePerVoce; riga += righePerVoce) {
        const std::string& dettagli = riga[righePerVoce - 1];
        if (tipo == TipoArchivio::Zip)
            voci.push_back(NuovaVoce(Porzione(*riga, ColonnaNomeZip), false, RigaZipInVoce(*riga)));
        else if (tipo == TipoArchivio::Arj)
            voci.push_back(NuovaVoce(*riga, false, CodaDaRiga(dettagli, ColonneArj)));
        else
            voci.push_back(NuovaVoce(*riga, CarattereIn(dettagli, ColonnaCartellaRar) == 'D',
                                     CodaDaRiga(dettagli, ColonneRar)));
        if (voci.back().percorso.empty()) voci.pop_back();
    }
    return voci;
}

std::vector<VoceArchivio> LeggiListato(TipoArchivio tipo) {
    return VociDelListato(LeggiInteroFile(FileListato()).value_or(""), tipo);
}

std::string RigaZipInVoce(std::string_view riga) {
    return CodaDaRiga(riga, ColonneZip);
}
