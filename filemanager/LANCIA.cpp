#include "filemanager/LANCIA.h"

#include "dialogs/AVVISI.h"
#include "dialogs/DOMANDA.h"
#include "dialogs/FILESEQ.h"
#include "dialogs/SHELL.h"
#include "dialogs/SUBFILE.h"
#include "dialogs/SUBNAVRO.h"
#include "filemanager/VARZELDO.h"
#include "speech/SINTESI.h"
#include "speech/SUBAUDIO.h"
#include "speech/TESTO.h"
#include "speech/VIDEO.h"

namespace {

// What a DOS command line holds, less the blanks and the carriage return that are added.
constexpr std::size_t SpazioSullaRiga = 115 - 3;

std::string FileLista() {
    return CartellaTemp + "FILELIST.TMP";
}

std::string InCartella(std::string_view cartella, std::string_view nome) {
    return cartella.empty() ? std::string(nome) : ConBarraFinale(cartella).append(nome);
}

// On the command line it would be an option, a list, a redirection or several words.
bool NomeAmbiguo(std::string_view nome, char prefisso) {
    return nome.starts_with('-') || nome.starts_with(prefisso) || nome.find_first_of(" \t<>|\"") != nome.npos;
}

// Nothing when the files cannot be written there.
std::optional<std::string> FileSullaRiga(const ComandoCompressore& comando, std::string argomenti = {}) {
    if (comando.conLista || argomenti.starts_with(comando.prefisso)) return std::nullopt;
    for (const std::string& nome : comando.file) {
        if (NomeAmbiguo(nome, comando.prefisso) ||
            argomenti.size() + nome.size() + comando.programma.size() + comando.opzioni.size() >
                SpazioSullaRiga)
            return std::nullopt;
        argomenti += (argomenti.empty() ? "" : " ") + nome;
    }
    return argomenti;
}

// The files that the arguments stand for, on the line or in the list file.
std::vector<std::string> FileGiaDati(std::string_view argomenti, char prefisso) {
    if (argomenti.empty()) return {};
    return argomenti.starts_with(prefisso) ? RigheDelFile(FileLista()) : Dividi(argomenti, " ");
}

std::string PrefissoAusili() {
    if (LivelloParlato != Parlato::Totale) return {};
    const std::string ausili = CartellaProgrammi + "AUSILI.BAT";
    return DimensioneFile(ausili) > 0 ? "@" + ausili + " " : "@C:\\PARLA.BAT ";
}

}  // namespace

std::string NomeCompressore(Compressore compressore) {
    constexpr const char* nomi[] = {"PKZIP.EXE", "PKUNZIP.EXE", "ARJ.EXE", "RAR.EXE"};
    return nomi[static_cast<int>(compressore)];
}

std::optional<std::string> CercaCompressore(Compressore compressore) {
    Interrotto = false;
    const std::string programma = NomeCompressore(compressore);
    std::string& cartella = CartellaArchiviatori[static_cast<int>(compressore)];
    if (cartella.empty()) cartella = PercorsoProgramma(programma);
    if (!cartella.empty()) return cartella;

    SegnaleErrore();
    std::string premessa;
    if (Conferma(
            "Attenziòne. Il compressòre, non risùlta presènte in quésto ≡computer. Vuòi provàre a cercàrlo?",
            true)) {
        EseguiProgrammaFiglio("NAVROMEN", CodiceMenu::CercaProgramma, programma);
        cartella = PercorsoProgramma(programma);
        SegnaleErrore();
        if (!cartella.empty()) {
            MostraMessaggio("Il compressòre è stato trovàto. Si può procèdere con la compressiòne.");
            return cartella;
        }
        premessa = "Il compressòre non è stato trovàto. ";
    }
    MostraMessaggio(premessa + "Non è possìbile comprìmere ≡file.");
    Interrotto = true;
    return std::nullopt;
}

std::vector<std::string> ArgomentiFile(std::string_view cartella, int elenco, std::string_view selezione) {
    std::vector<std::string> file;
    for (const int n : VociSelezionate(elenco, selezione)) {
        const std::string nome = NomeVoceElenco(elenco, n);
        file.push_back(InCartella(cartella, DiCartelle(elenco) ? InCartella(nome, "*.*") : nome));
    }
    return file;
}

std::vector<std::string> TuttiIFileDi(std::string_view cartella) {
    return {InCartella(cartella, "*.*")};
}

std::vector<std::string> ArgomentiAbbreviati(std::string_view cartella, int elenco,
                                             std::string_view selezione) {
    const bool tutti = !DiCartelle(elenco) && selezione == TutteSelezionate(elenco);
    return tutti ? TuttiIFileDi(cartella) : ArgomentiFile(cartella, elenco, selezione);
}

std::optional<std::string> ListaFileComando(const ComandoCompressore& comando, const std::string& argomenti) {
    if (auto riga = FileSullaRiga(comando, argomenti)) return riga;
    const std::string lista =
        TestoDelleRighe(FileGiaDati(argomenti, comando.prefisso)) + TestoDelleRighe(comando.file);
    if (ScriviInteroFile(FileLista(), lista)) return comando.prefisso + FileLista();
    AnnunciaFileNonScritto(FileLista());
    return std::nullopt;
}

int EseguiCompressore(const ComandoCompressore& comando) {
    if (comando.file.empty()) return CodiceCompressore::Fatto;
    const auto argomenti = ListaFileComando(comando);
    // What is read back must not be the state of an earlier hand-over.
    if (!argomenti || (comando.ricarica && !SalvaVariabili())) return CodiceCompressore::NonAvviato;

    PulisciSchermo();
    ChiudiPortaSintetizzatore();
    const auto esito = EseguiComandoScambio(
        comando.programma + " " + *argomenti + " " + comando.opzioni + "\r", comando.cartella);
    if (comando.ricarica) CaricaConfigurazione();
    InizializzaSintesi();
    if (!FileSullaRiga(comando)) machine::files::remove(FileLista());
    return esito.started() ? esito.exitCode : CodiceCompressore::NonAvviato;
}

bool EseguiProgrammaEsterno(std::string_view cartella, std::string_view programma,
                            std::string_view argomenti) {
    const std::string comando =
        CartellaProgrammi + "EXEC.COM " + PrefissoAusili().append(programma).append(" ").append(argomenti);
    ChiudiPortaSintetizzatore();
    const auto esito = EseguiComandoScambio(comando, cartella);
    InizializzaSintesi();
    SvuotaTastiera();
    if (!esito.started())
        MostraMessaggio("Il programma non è stato eseguito.");
    else if (esito.exitCode == 0)
        ParlaTesto("Programma eseguito.");
    else
        MostraMessaggio("Il programma ha prodotto il codice di errore:" + TestoNumero(esito.exitCode) + ".");
    Interrotto = !esito.started();
    return !Interrotto;
}
