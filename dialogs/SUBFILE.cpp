#include "dialogs/SUBFILE.h"

#include <algorithm>

#include "dialogs/AVVISI.h"
#include "dialogs/FILESEQ.h"
#include "dialogs/GANCI.h"
#include "dialogs/SUBSYS.h"
#include "speech/TESTO.h"

using machine::DosError;
using machine::File;
using machine::OpenMode;

namespace {

// Few calls for a large file, yet small enough to stay in the processor's cache.
constexpr std::int64_t BloccoCopia = 256 * 1024;

bool DaCreare(const Copia& copia) {
    return copia.aPosizione == Destinazione::Crea || copia.aPosizione == Destinazione::CreaSeAssente;
}

struct EsitoCopia {
    Esito esito = Esito::Fatto;
    bool discoPieno = false;
};

// Each block is placed anew, since both sides may be one open file.
EsitoCopia CopiaBlocchi(File& origine, std::int64_t da, File& destinazione, std::int64_t a,
                        std::int64_t quanti) {
    std::string blocco(std::clamp<std::int64_t>(quanti, 0, BloccoCopia), '\0');
    for (std::int64_t fatti = 0; fatti < quanti;) {
        origine.seek(da + fatti);
        const auto letti = origine.read(std::span(blocco).first(std::min(quanti - fatti, BloccoCopia)));
        if (*letti == 0) return {Esito::NonLetto};
        destinazione.seek(a + fatti);
        const auto scritti = destinazione.write({blocco.data(), *letti});
        if (*scritti < *letti) return {Esito::NonScritto, static_cast<bool>(scritti)};
        fatti += *letti;
        if (ByteTotali != 0) GancioCopiaSposta(false, ByteCopiati + fatti, ByteTotali);
    }
    return {};
}

EsitoCopia CopiaTraFileAperti(const Copia& copia, File& origine, File& destinazione) {
    if (copia.daPosizione < 1) ErroreInatteso("CopiaFile");
    const std::int64_t posizione = DaCreare(copia)                            ? 1
                                   : copia.aPosizione == Destinazione::InCoda ? destinazione.size() + 1
                                                                              : copia.aPosizione;
    if (posizione < 1) return {Esito::NonScritto};
    const bool finoAllaFine = copia.quanti == FinoAllaFine;
    // The stamp is that of the content as the copy finds it.
    const File::Measure misura = origine.measure();
    const std::int64_t quanti = finoAllaFine ? misura.size - copia.daPosizione + 1 : copia.quanti;

    const EsitoCopia esito =
        CopiaBlocchi(origine, copia.daPosizione - 1, destinazione, posizione - 1, quanti);
    if (esito.esito != Esito::Fatto) return esito;
    if (finoAllaFine && copia.daPosizione == 1 && posizione == 1) destinazione.setStamp(misura.stamp);
    return {copia.suDisco && destinazione.sync() != DosError::none ? Esito::NonScritto : Esito::Fatto};
}

// Only a file written into at a given place, and the null device, which keeps nothing, are opened as they
// are. Every other target is written whole beside itself and then put in its place.
bool SulPosto(const Copia& copia) {
    return copia.aPosizione >= 1 || DispositivoNullo(copia.destinazione);
}

EsitoCopia CopiaSulPosto(const Copia& copia, File& origine) {
    auto aperto = ApriFileDos(copia.destinazione, OpenMode::readWrite, copia.origine);
    if (!aperto) return {EsitoApertura(aperto.error())};
    return CopiaTraFileAperti(copia, origine, *aperto);
}

// What is to be lost once the copy is in place goes only when the copy is on the disk itself.
EsitoCopia CopiaAccanto(const Copia& copia, File& origine) {
    const auto presente = machine::files::info(copia.destinazione);
    if (presente && (presente->isFolder() || (presente->attributes & machine::attribute::readOnly)))
        return {Esito::AccessoNegato};
    FileDiLavoro lavoro(copia.destinazione, copia.origine, !presente);
    if (lavoro.ErroreApertura() != DosError::none) return {EsitoApertura(lavoro.ErroreApertura())};
    Copia nuova = copia;
    nuova.suDisco = false;
    if (presente && copia.aPosizione == Destinazione::InCoda) {
        auto vecchio = ApriFileDos(copia.destinazione, OpenMode::read);
        if (!vecchio) return {EsitoApertura(vecchio.error())};
        // The progress is that of the bytes that come from the source.
        const ValoreTemporaneo senzaAvanzamento(ByteTotali, 0);
        if (const EsitoCopia esito = CopiaBlocchi(*vecchio, 0, lavoro.File(), 0, vecchio->size());
            esito.esito != Esito::Fatto)
            return {Esito::NonScritto, esito.discoPieno};
    }
    if (const EsitoCopia esito = CopiaTraFileAperti(nuova, origine, lavoro.File());
        esito.esito != Esito::Fatto)
        return esito;
    const auto cura = copia.suDisco || presente ? FileDiLavoro::Cura::SuDisco : FileDiLavoro::Cura::Rapida;
    return {lavoro.Posa(cura, true) == DosError::none ? Esito::Fatto : Esito::NonScritto};
}

// The source is opened first: nothing is written for a copy that cannot start.
EsitoCopia ApriECopia(const Copia& copia) {
    if (copia.aPosizione == Destinazione::CreaSeAssente && DimensioneFile(copia.destinazione) >= 1)
        return {Esito::GiaEsistente};
    File origine;
    if (!copia.fileOrigine) {
        origine = *ApriFileDos(copia.origine, OpenMode::read);
        if (!origine.isOpen()) return {Esito::NonLetto};
    }
    File& letto = copia.fileOrigine ? *copia.fileOrigine : origine;
    if (copia.fileDestinazione) return CopiaTraFileAperti(copia, letto, *copia.fileDestinazione);
    if (DaCreare(copia) && machine::files::sameFile(copia.origine, copia.destinazione))
        return {Esito::NonScritto};
    return SulPosto(copia) ? CopiaSulPosto(copia, letto) : CopiaAccanto(copia, letto);
}

Esito Rinomina(std::string_view origine, std::string_view destinazione) {
    const auto presente = machine::files::info(destinazione);
    const bool vuoto = presente && !presente->isFolder() && presente->size == 0;
    const DosError errore = vuoto ? machine::files::replace(origine, destinazione)
                                  : machine::files::rename(origine, destinazione);
    return errore == DosError::none ? Esito::Fatto : Esito::NonScritto;
}

}  // namespace

bool DispositivoNullo(std::string_view percorso) {
    const std::string_view nome = NomeNelPercorso(percorso);
    return nome == "NUL" || nome.starts_with("NUL.");
}

Esito EsitoApertura(DosError errore) {
    if (errore == DosError::accessDenied) return Esito::AccessoNegato;
    const auto critico = errore == DosError::critical ? LeggiErroreCritico() : std::nullopt;
    return critico && critico->fault == machine::drives::Fault::writeProtected ? Esito::DiscoProtetto
                                                                               : Esito::NonScritto;
}

Esito CopiaFile(const Copia& copia) {
    const auto [esito, discoPieno] = ApriECopia(copia);
    const char unita = UnitaDelPercorso(copia.destinazione);
    if (esito == Esito::NonScritto && (discoPieno || SpazioLiberoDisco(unita) == 0)) {
        Annuncia("Il disco: " + std::string(1, unita) +
                     " è completaménte pieno. Non è possìbile completare la copia.",
                 Annuncio::Errore);
    }
    return EsitoFile = esito;
}

Esito SpostaFile(std::string_view origine, std::string_view destinazione) {
    const bool stessoDisco = UnitaDelPercorso(origine) == UnitaDelPercorso(destinazione);
    const Esito esito = stessoDisco ? Rinomina(origine, destinazione)
                                    : CopiaFile({.origine = std::string(origine),
                                                 .destinazione = std::string(destinazione),
                                                 .suDisco = true});
    if (esito != Esito::Fatto) {
        AnnunciaFileNonScritto(destinazione);
    } else if (!stessoDisco && machine::files::remove(origine) != DosError::none) {
        Annuncia(
            "Attenziòne. E' stato copiato, ma non cancellato, il ≡file: ≡≡" + std::string(origine) + "≡.",
            Annuncio::Errore);
    }
    return EsitoFile = esito;
}

void AnnunciaFileNonScritto(std::string_view destinazione) {
    Annuncia("Attenziòne. Non è stato possìbile scrìvere sul disco: " +
                 std::string(1, UnitaDelPercorso(destinazione)) + ", il ≡file: ≡≡" +
                 std::string(destinazione) + "≡.",
             Annuncio::Errore);
}

Spazio SpazioDisco(char unita) {
    const auto spazio = machine::drives::space(unita);
    return spazio ? Spazio{spazio->total, spazio->free, spazio->clusterSize} : Spazio{};
}

std::int64_t SpazioLiberoDisco(char unita) {
    return SpazioDisco(unita).libero;
}

Esito TraslaRecord(File& file, int primo, int quanti, int spostamento, int lunghezzaRecord) {
    const std::int64_t record = lunghezzaRecord;
    return TraslaFile(file, (primo - 1) * record + 1, spostamento * record, quanti * record);
}

bool AggiungiSaltoPagina(std::string_view nome) {
    auto file = ApriFileDos(nome, OpenMode::readWrite);
    if (!file) return false;
    const std::string salto(1, SaltoPagina);
    return file->size() == 0 || LeggiFileDaPosizione(*file, file->size() - 1, 1) == salto ||
           ScriviFileDaPosizione(*file, file->size(), salto);
}
