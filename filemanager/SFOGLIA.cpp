// The body of GancioElencoCompresso: one folder of an archive, or of a set made by the BACKUP command, and
// the listing of the archive that it reads.

#include "filemanager/SFOGLIA.h"

#include "dialogs/AVVISI.h"
#include "dialogs/FILESEQ.h"
#include "dialogs/SHELL.h"
#include "filemanager/GANCISEL.h"
#include "filemanager/LANCIA.h"
#include "filemanager/NOMIFILE.h"
#include "speech/TESTO.h"

namespace {

// What the listing file was made from, and what it was like then: another session may have written it since.
struct Listato {
    // The comparison takes in all three members: another archive, a changed archive or a rewritten
    // listing each make the stored value differ.
    std::string archivio;
    VoceElenco voceArchivio;
    VoceElenco voceListato;
    bool operator==(const Listato&) const = default;
};
// Empty until a listing has been made successfully. PreparaListato uses it to avoid running the
// program again, ScartaListato to recognise its own file.
std::optional<Listato> ultimoListato;

Listato ListatoAttuale(const std::string& archivio) {
    return {archivio, VoceDiUnaCartella(archivio), VoceDiUnaCartella(FileListato())};
}

// Also sets Interrotto, since the lists filled after a failure are empty just as those of an empty
// folder would be.
void AnnunciaErrore(int codice, const std::string& percorso) {
    const std::string soggetto = "Il ≡file: ≡≡" + percorso + "≡, ";
    if (codice == CodiceCompressore::ArchivioAssente)
        MostraMessaggio(soggetto + "non esiste.");
    else if (codice == CodiceCompressore::Danneggiato)
        MostraMessaggio(soggetto + "non è un ≡file compresso, oppure è stato danneggiàto.");
    else
        MostraMessaggio("Erròre numero:" + TestoNumero(codice) +
                        ", nella consultazione del contenùto del ≡file comprèsso.");
    Interrotto = true;
}

bool PreparaListato(const PostoInArchivio& posto) {
    // Moving between folders of one archive reuses the listing. An empty optional differs from any
    // value, so the size is looked at only when there is one; a listing of zero bytes is made
    // again.
    if (ultimoListato == ListatoAttuale(posto.archivio) && ultimoListato->voceListato.dimensione > 0)
        return true;
    // The command below overwrites the listing file, so the old description must go first, or a
    // failed run would leave it behind.
    ultimoListato.reset();
    const Compressore compressore = Decompressore(posto.tipo);
    const auto cartella = CercaCompressore(compressore);
    if (!cartella) return false;
    // The output is redirected into the listing file, which LeggiListato then reads. Zip archives
    // need a different option from the others.
    const auto esito = EseguiComandoScambio(*cartella + NomeCompressore(compressore) +
                                            (posto.tipo == TipoArchivio::Zip ? " -vn " : " v ") +
                                            posto.archivio + " > " + FileListato());
    if (!esito.started() || esito.exitCode != CodiceCompressore::Fatto) {
        AnnunciaErrore(esito.started() ? esito.exitCode : CodiceCompressore::NonAvviato, posto.archivio);
        return false;
    }
    // Taken after the run, because the file's size and time are those of the new listing only now.
    ultimoListato = ListatoAttuale(posto.archivio);
    return true;
}

// The entries of one folder follow each other, so the folder is added once for each such run.
void AggiungiCartella(ContenutoCartella& contenuto, std::string_view nome) {
    const VoceElenco voce{NomeInFormatoFisso(nome), machine::attribute::folder};
    // Only the last folder is compared: entries in A, A, B add A and B. An empty name stands for
    // the open folder itself and is not added.
    if (!nome.empty() && (contenuto.cartelle.empty() || contenuto.cartelle.back() != voce))
        contenuto.cartelle.push_back(voce);
}

ContenutoCartella ContenutoArchivio(const PostoInArchivio& posto) {
    // Only RAR lists every folder as an entry of its own.
    const bool cartelleElencate = posto.tipo == TipoArchivio::Rar;
    ContenutoCartella contenuto;
    for (const VoceArchivio& voce : LeggiListato(posto.tipo)) {
        // For formats other than RAR, folder entries are skipped and the folders are deduced from
        // the paths of the files, so none appears twice.
        if (!voce.Sotto(posto.interna) || (voce.cartella && !cartelleElencate)) continue;
        const std::string resto = voce.percorso.substr(posto.interna.size());
        if (const int barra = Posizione(resto, "\\"); barra > 0) {
            if (!cartelleElencate) AggiungiCartella(contenuto, Sinistra(resto, barra - 1));
        } else if (voce.cartella) {
            AggiungiCartella(contenuto, resto);
        } else {
            contenuto.file.push_back(VoceDaTesto(NomeInFormatoFisso(resto) + voce.coda));
        }
    }
    return contenuto;
}

// A field filled to its end has no zero; the search then finds nothing and the whole field is
// taken.
std::string FinoAlloZero(std::string_view campo) {
    return Maiuscole(campo.substr(0, campo.find('\0')));
}

// The name starts after the length byte. The date, two bytes at 32, ends exactly with the 34 bytes
// of a file record, so the caller must have checked the length.
VoceElenco FileDiBackup(std::string_view record) {
    constexpr std::size_t Dimensione = 14, Ora = 30, Data = 32;
    return {NomeInFormatoFisso(FinoAlloZero(record.substr(1, LunghezzaNomeFisso))),
            machine::attribute::archive,
            {.date = Leggi16(record, Data), .time = Leggi16(record, Ora)},
            Leggi32(record, Dimensione)};
}

// Each record begins with its length. That of a folder is followed by those of its files.
ContenutoCartella ContenutoBackup(std::string_view controllo, std::string_view interna) {
    constexpr std::size_t Intestazione = 139, RecordCartella = 70, RecordFile = 34, LunghezzaPercorso = 63;
    ContenutoCartella contenuto;
    bool nellaCartella = false;
    // The step is the length read in the body, so each record leads to the next, also after a
    // continue.
    for (std::size_t inizio = Intestazione, lunghezza; inizio < controllo.size(); inizio += lunghezza) {
        lunghezza = controllo[inizio];
        const std::string_view record = controllo.substr(inizio, lunghezza);
        // Stops at a record that is cut short or of unknown length. A length of zero ends here
        // too, which would otherwise keep the loop on the same byte.
        if (record.size() < lunghezza || (lunghezza != RecordCartella && lunghezza != RecordFile)) break;
        if (lunghezza == RecordFile) {
            if (nellaCartella) contenuto.file.push_back(FileDiBackup(record));
            continue;
        }
        std::string percorso = FinoAlloZero(record.substr(1, LunghezzaPercorso));
        if (!percorso.empty()) percorso = ConBarraFinale(percorso);
        nellaCartella = percorso == interna;
        if (!percorso.starts_with(interna)) continue;
        const std::string resto = percorso.substr(interna.size());
        AggiungiCartella(contenuto, resto.substr(0, resto.find('\\')));
    }
    return contenuto;
}

ContenutoCartella LeggiBackup(const PostoInArchivio& posto) {
    // The control file has the same drive and extension as the archive: BACKUP.001 on drive A
    // leads to CONTROL.001 on that drive.
    const std::string nome = Sinistra(posto.archivio, 1) + Radice + "CONTROL" + Destra(posto.archivio, 4);
    if (const auto controllo = LeggiInteroFile(nome)) return ContenutoBackup(*controllo, posto.interna);
    AnnunciaErrore(CodiceCompressore::ArchivioAssente, nome);
    return {};
}

}  // namespace

// Both lists are filled even when the reading failed, so they never keep the entries of the folder
// shown before.
void GancioElencoCompresso(std::string_view percorso, int elenco) {
    const PostoInArchivio posto = PercorsoInArchivio(percorso);
    ContenutoCartella contenuto;
    if (posto.tipo == TipoArchivio::Altro)
        contenuto = LeggiBackup(posto);
    else if (PreparaListato(posto))
        contenuto = ContenutoArchivio(posto);
    RiempiElenco(elenco, std::move(contenuto.file));
    RiempiElenco(ElencoCartelle(elenco), std::move(contenuto.cartelle));
}

void ScartaListato() {
    // Another program that browsed an archive meanwhile has its own listing there now.
    if (ultimoListato && ultimoListato->voceListato == VoceDiUnaCartella(FileListato()))
        machine::files::remove(FileListato());
    // Forgotten even when the file was left in place, so the next archive opened makes a new
    // listing.
    ultimoListato.reset();
}
