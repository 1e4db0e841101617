#include "filemanager/SCRIFILE.h"

#include "dialogs/AVVISI.h"
#include "dialogs/FILESEQ.h"
#include "dialogs/SUBFILE.h"
#include "dialogs/SUBSYS.h"
#include "filemanager/SUBFILE1.h"
#include "filemanager/SUBSELF.h"
#include "speech/NUMLETT.h"
#include "speech/TESTO.h"

namespace {

using machine::DosError;
using machine::OpenMode;
namespace files = machine::files;

// The stem with the first extension of three digits that is not in use.
std::string NomeLibero(const std::string& senzaEstensione) {
    constexpr int Ultimo = 999;
    for (int n = 1;; ++n)
        if (const std::string nome = senzaEstensione + "." + TreCifre(n); n == Ultimo || !files::info(nome))
            return nome;
}

// False once the file's diskette has been taken out: its name may be that of another file now.
bool AncoraInserito(machine::File& file) {
    return static_cast<bool>(file.read({}));
}

// Each of the copies that make up a join moves the progress bar on.
bool CopiaPerUnione(const std::string& origine, const std::string& destinazione, std::int64_t posizione) {
    const std::int64_t byte = DimensioneFile(origine);
    ByteTotali += byte;
    const Esito esito = CopiaFile(
        {.origine = origine, .destinazione = destinazione, .aPosizione = posizione, .suDisco = true});
    ByteCopiati += byte;
    return esito == Esito::Fatto;
}

bool Accoda(const std::string& origine, const std::string& destinazione, bool conSalto) {
    if (conSalto && !AggiungiSaltoPagina(destinazione)) return false;
    return CopiaPerUnione(origine, destinazione, Destinazione::InCoda);
}

// While its target is rewritten the parked copy is the only one, so it takes a name that is not cleared away
// with the temporary files. A second file tells whose content it is.
std::string Parcheggio() {
    return CartellaTemp + "COPYTEMP.DAT";
}

std::string SegnoDiUnione() {
    return CartellaTemp + "~UNIONE~.DAT";
}

bool Parcheggia(const std::string& percorso) {
    const std::string copia = CartellaTemp + "COPYTEMP.TMP";
    const bool parcheggiato = CopiaPerUnione(percorso, copia, Destinazione::Crea) &&
                              ScriviInteroFile(SegnoDiUnione(), percorso) &&
                              files::rename(copia, Parcheggio()) == DosError::none;
    if (!parcheggiato) files::remove(copia);
    return parcheggiato;
}

bool InserisciInTesta(const std::string& origine, const std::string& destinazione, machine::File& aperto,
                      bool conSalto) {
    if (!SalvaParcheggio()) return false;
    const bool parcheggiato = Parcheggia(destinazione);
    const bool unito = parcheggiato && CopiaPerUnione(origine, destinazione, Destinazione::Crea) &&
                       Accoda(Parcheggio(), destinazione, conSalto);
    if (unito || (parcheggiato && AncoraInserito(aperto) &&
                  CopiaPerUnione(Parcheggio(), destinazione, Destinazione::Crea)))
        files::remove(Parcheggio());
    SalvaParcheggio();
    return unito;
}

std::string NomeLungo(std::string_view percorso) {
    return Maiuscole(*files::longName(percorso));
}

std::string CercaNomeLungo(const std::string& cartella, const std::string& nome) {
    const auto voci = files::find(cartella + "*.*", OgniVoce);
    for (const machine::FileInfo& voce : *voci)
        if (!voce.name.starts_with('.') && NomeLungo(cartella + voce.name) == nome)
            return cartella + voce.name;
    return {};
}

}  // namespace

Scrittura ScriviCopia(machine::File& file, const std::string& origine, const std::string& destinazione,
                      OpenMode modo, bool suDisco) {
    const auto fallita = [&](Esito esito) {
        const std::int64_t libero =
            esito == Esito::NonScritto ? SpazioLiberoDisco(UnitaDelPercorso(destinazione)) : -1;
        return Scrittura{esito, libero >= 0 && file.size() > libero};
    };
    auto copia = ApriFileDos(destinazione, modo, origine);
    if (!copia) return fallita(EsitoApertura(copia.error()));
    // The null device takes any file and keeps none.
    if (copia->isNul()) return {Esito::AccessoNegato};
    const Esito esito = CopiaFile({.fileOrigine = &file,
                                   .destinazione = destinazione,
                                   .fileDestinazione = &*copia,
                                   .suDisco = suDisco});
    if (esito == Esito::Fatto) return {};

    const Scrittura scrittura = fallita(esito);
    if (AncoraInserito(*copia)) files::remove(destinazione);
    return scrittura;
}

DosError CambiaNome(std::string_view origine, std::string_view destinazione, bool sostituisce) {
    LeggiErroreCritico();
    if (!sostituisce) return files::rename(origine, destinazione);
    const machine::Attributes attributi = AttributiFile(origine);
    const DosError errore = files::replace(origine, destinazione);
    if (errore == DosError::none) files::setAttributes(destinazione, attributi);
    return errore;
}

Esito UnisciFile(const std::string& origine, const std::string& destinazione, Unione unione) {
    auto file = ApriFileDos(destinazione, OpenMode::readWrite);
    if (!file) return EsitoApertura(file.error());
    if (file->isNul()) return Esito::AccessoNegato;
    const bool conSalto = unione == Unione::InCodaConSalto || unione == Unione::InTestaConSalto;
    if (unione >= Unione::InTesta)
        return InserisciInTesta(origine, destinazione, *file, conSalto) ? Esito::Fatto : Esito::NonScritto;

    const MisuraFile prima{file->size(), file->stamp()};
    if (Accoda(origine, destinazione, conSalto)) return Esito::Fatto;
    TroncaFile(*file, prima.dimensione);
    file->setStamp(prima.dataOra);
    return Esito::NonScritto;
}

bool SalvaParcheggio() {
    if (files::info(Parcheggio())) {
        const std::string proprietario = LeggiInteroFile(SegnoDiUnione()).value_or("");
        if (!MettiInSalvo(Parcheggio(), "Il contenuto che aveva il ≡file: ≡≡" + proprietario + "≡"))
            return false;
    }
    if (files::info(SegnoDiUnione())) files::remove(SegnoDiUnione());
    return true;
}

bool SoloStessoAlias(std::string_view origine, std::string_view destinazione) {
    const std::string alias = SeparaCartellaNome(origine).nome;
    if (alias != SeparaCartellaNome(destinazione).nome) return false;
    const std::string primo = NomeLungo(origine), secondo = NomeLungo(destinazione);
    return primo != secondo && primo != alias && secondo != alias;
}

PostoProprio CercaPostoProprio(std::string_view origine, std::string_view destinazione) {
    const std::string cartella = SeparaCartellaNome(destinazione).cartella;
    if (const std::string presente = CercaNomeLungo(cartella, NomeLungo(origine)); !presente.empty())
        return {presente};

    const std::string provvisorio = NomeLibero(cartella + "~NUOVO~");
    const bool diCartella = TipoPercorso(origine) == Percorso::Cartella;
    const DosError errore =
        diCartella ? files::makeFolder(provvisorio) : ApriFileDos(provvisorio, OpenMode::createNew).error();
    if (errore != DosError::none) return {};
    if (files::setLongName(provvisorio, *files::longName(origine)) == DosError::none)
        return {CercaNomeLungo(cartella, NomeLungo(origine)), true};
    diCartella ? files::removeFolder(provvisorio) : files::remove(provvisorio);
    return {};
}

bool MettiInSalvo(const std::string& percorso, std::string_view cosa) {
    const std::string sicuro = NomeLibero(CartellaTemp + "SALVATI");
    const bool rinominato = files::rename(percorso, sicuro) == DosError::none;
    // It must be heard, even on the way out of everything.
    const ValoreTemporaneo abbandono(AbbandonaMenu, false);
    Annuncia(
        "Attenziòne. " + std::string(cosa) + ", si tròva in: ≡≡" + (rinominato ? sicuro : percorso) + "≡.",
        Annuncio::Errore);
    return rinominato;
}
