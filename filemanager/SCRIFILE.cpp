/*
 * Puts files in place by way of a work file: a copy or a join is written to it in full and only
 * then takes the target's name. ScriviCopia does this for one file, UnisciFile for two parts in
 * turn, and both report failures as an Esito. Content that could otherwise be cleared away with
 * the temporary files is renamed by MettiInSalvo, which SalvaParcheggio calls for what an earlier
 * join left behind. The long-name helpers at the top let CercaPostoProprio and ScriviCopia tell
 * apart entries that share an 8.3 name.
 */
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
    // Number 999 is returned without a look at the disk, which ends the loop; MettiInSalvo and
    // CercaPostoProprio therefore test the result of the rename or makeFolder that follows.
    constexpr int Ultimo = 999;
    for (int n = 1;; ++n)
        if (const std::string nome = senzaEstensione + "." + TreCifre(n); n == Ultimo || !files::info(nome))
            return nome;
}

// Each of the copies that make up a join moves the progress bar on. The joined file is of today.
bool Unisci(machine::File& parte, const std::string& destinazione, machine::File& lavoro) {
    // The size is added to the total before the copy and to the done count after it, so a join
    // counts both of its parts: 300 and 200 bytes give a total of 500.
    const std::int64_t byte = parte.size();
    ByteTotali += byte;
    const Esito esito = CopiaFile({.fileOrigine = &parte,
                                   .destinazione = destinazione,
                                   .fileDestinazione = &lavoro,
                                   .aPosizione = Destinazione::InCoda,
                                   .quanti = byte});
    ByteCopiati += byte;
    return esito == Esito::Fatto;
}

// Unless the part before already ends with one.
bool AggiungiSalto(machine::File& lavoro) {
    // An empty first part gets no break. With 10 bytes, the one at offset 9 is read, and the break
    // goes to offset 10 if that byte is something else.
    const std::int64_t fine = lavoro.size();
    const std::string salto(1, SaltoPagina);
    return fine == 0 || LeggiFileDaPosizione(lavoro, fine - 1, 1) == salto ||
           ScriviFileDaPosizione(lavoro, fine, salto);
}

// While its target is rewritten the parked copy of an earlier join was the only one, so it took a name that
// is not cleared away with the temporary files. A second file tells whose content it is.
std::string Parcheggio() {
    return CartellaTemp + "COPYTEMP.DAT";
}

std::string SegnoDiUnione() {
    return CartellaTemp + "~UNIONE~.DAT";
}

// The entry must exist, since the result of longName is used without a test. Capitals make the
// comparisons with other names independent of case.
std::string NomeLungo(std::string_view percorso) {
    return Maiuscole(*files::longName(percorso));
}

// `nome` must already be in capitals, as NomeLungo gives them. Returns the path under the name
// that the folder listing uses, or "" when no entry matches; names with a leading dot are passed
// over, which leaves out "." and "..".
std::string CercaNomeLungo(const std::string& cartella, const std::string& nome) {
    const auto voci = files::find(cartella + "*.*", OgniVoce);
    for (const machine::FileInfo& voce : *voci)
        if (!voce.name.starts_with('.') && NomeLungo(cartella + voce.name) == nome)
            return cartella + voce.name;
    return {};
}

}  // namespace

Scrittura ScriviCopia(machine::File& file, const std::string& origine, const std::string& destinazione,
                      OpenMode modo, bool suDisco, std::string_view nomeLungo) {
    // Free space is asked for only after a failed write; -1 stands for "not known" and leaves
    // discoPieno false. A file of 5000 bytes with 3000 free gives true.
    const auto fallita = [&](Esito esito) {
        const std::int64_t libero =
            esito == Esito::NonScritto ? SpazioLiberoDisco(UnitaDelPercorso(destinazione)) : -1;
        return Scrittura{esito, libero >= 0 && file.size() > libero};
    };
    if (DispositivoNullo(destinazione)) return {Esito::AccessoNegato};
    const bool sostituisce = modo != OpenMode::createNew;
    // A new file's name is found free by the opening of its work file.
    const auto presente =
        nomeLungo.empty() && sostituisce ? files::info(destinazione) : DosError::fileNotFound;
    // A folder or a read-only file is refused here, before any work file is made.
    if (presente &&
        (!sostituisce || presente->isFolder() || (presente->attributes & machine::attribute::readOnly)))
        return {Esito::AccessoNegato};

    FileDiLavoro lavoro(destinazione, origine, !sostituisce && nomeLungo.empty());
    // With createNew a denied opening is reported as a refusal, not as a failed write, so the
    // caller can tell the two apart.
    if (lavoro.ErroreApertura() == DosError::accessDenied && !sostituisce) return {Esito::AccessoNegato};
    if (lavoro.ErroreApertura() != DosError::none) return fallita(EsitoApertura(lavoro.ErroreApertura()));
    const Esito esito =
        CopiaFile({.fileOrigine = &file, .destinazione = destinazione, .fileDestinazione = &lavoro.File()});
    if (esito != Esito::Fatto) return fallita(esito);
    // When an existing file is replaced its old content goes, so the copy is put on the disk
    // itself even if the caller did not ask for it.
    const auto cura = suDisco || presente ? FileDiLavoro::Cura::SuDisco : FileDiLavoro::Cura::Rapida;
    if (!nomeLungo.empty()) {
        if (lavoro.Battezza(cura, nomeLungo) != DosError::none) return fallita(Esito::NonScritto);
        // The 8.3 name is not known beforehand, so the new entry is looked up by its long name.
        return {.percorso = CercaNomeLungo(SeparaCartellaNome(destinazione).cartella, Maiuscole(nomeLungo))};
    }
    const DosError errore = lavoro.Posa(cura, sostituisce);
    if (errore == DosError::none) return {};
    return errore == DosError::accessDenied && !sostituisce ? Scrittura{Esito::AccessoNegato}
                                                            : fallita(Esito::NonScritto);
}

DosError CambiaNome(std::string_view origine, std::string_view destinazione, bool sostituisce) {
    LeggiErroreCritico();
    if (!sostituisce) return files::rename(origine, destinazione);
    // Read before the replacement, because afterwards nothing is left under the old name to read
    // them from.
    const machine::Attributes attributi = AttributiFile(origine);
    const DosError errore = files::replace(origine, destinazione);
    if (errore == DosError::none) files::setAttributes(destinazione, attributi);
    return errore;
}

Esito UnisciFile(const std::string& origine, const std::string& destinazione, Unione unione) {
    auto vecchio = ApriFileDos(destinazione, OpenMode::read);
    if (!vecchio) return EsitoApertura(vecchio.error());
    if (vecchio->isNul() || (AttributiFile(destinazione) & machine::attribute::readOnly))
        return Esito::AccessoNegato;
    auto aggiunto = ApriFileDos(origine, OpenMode::read);
    if (!aggiunto) return Esito::NonLetto;
    // Both parts go into a work file, which then takes the target's place whole.
    FileDiLavoro lavoro(destinazione);
    if (lavoro.ErroreApertura() != DosError::none) return EsitoApertura(lavoro.ErroreApertura());
    // Relies on the order of the enum: InTesta is 3 and InTestaConSalto 4, so both pass, while the
    // two InCoda values do not.
    const bool inTesta = unione >= Unione::InTesta;
    const bool conSalto = unione == Unione::InCodaConSalto || unione == Unione::InTestaConSalto;
    machine::File& prima = inTesta ? *aggiunto : *vecchio;
    machine::File& dopo = inTesta ? *vecchio : *aggiunto;
    // The chain stops at the first failure, so Conferma runs only when both parts, and the page
    // break if asked for, are in the work file.
    const bool unito =
        Unisci(prima, destinazione, lavoro.File()) && (!conSalto || AggiungiSalto(lavoro.File())) &&
        Unisci(dopo, destinazione, lavoro.File()) && lavoro.Conferma(FileDiLavoro::Cura::SuDisco);
    return unito ? Esito::Fatto : Esito::NonScritto;
}

bool SalvaParcheggio() {
    // The owner's name is read from the mark before the mark is removed. If the parked file cannot
    // be renamed the function leaves early and the mark stays, so a later call can still say whose
    // content it is.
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
    // `alias` is compared as it was passed, so it must be in capitals. Two entries named
    // DOCUME~1.TXT with the long names DOCUMENTO UNO.TXT and DOCUMENTO DUE.TXT give true; if one
    // is really called DOCUME~1.TXT the answer is false.
    if (alias != SeparaCartellaNome(destinazione).nome) return false;
    const std::string primo = NomeLungo(origine), secondo = NomeLungo(destinazione);
    return primo != secondo && primo != alias && secondo != alias;
}

PostoProprio CercaPostoProprio(std::string_view origine, std::string_view destinazione) {
    const std::string cartella = SeparaCartellaNome(destinazione).cartella;
    if (const std::string presente = CercaNomeLungo(cartella, NomeLungo(origine)); !presente.empty())
        return {presente};

    // An empty file would stand for a copy that is not there.
    if (TipoPercorso(origine) != Percorso::Cartella)
        return {.nuovo = true, .nomeLungo = *files::longName(origine)};
    // The folder is made under a provisional name, such as ~NUOVO~.001, and then given its long
    // name. The final search is by that long name, not by the provisional one.
    const std::string provvisorio = NomeLibero(cartella + "~NUOVO~");
    if (files::makeFolder(provvisorio) != DosError::none) return {};
    if (files::setLongName(provvisorio, *files::longName(origine)) == DosError::none)
        return {CercaNomeLungo(cartella, NomeLungo(origine)), true};
    // Without its long name the folder is of no use, so it is taken away again and the caller gets
    // an empty percorso.
    files::removeFolder(provvisorio);
    return {};
}

// On failure the file stays where it was, and the message names the old path instead of the new
// one.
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
