/*
 * Starts other programs on the selected files of the current side. Documents to read or write go
 * into a list on disk, after which control chains to the reader or the archives program; listening
 * passes a saved selection to a child program; running builds a command line. Each function
 * answers with a Seguito: Ricomincia asks the calling menu to start again, Termina ends it.
 */
#include "filemanager/OPERAPRI.h"

#include "dialogs/CARICATI.h"
#include "dialogs/SHELL.h"
#include "dialogs/SUBCAMPO.h"
#include "dialogs/SUBFILE.h"
#include "dialogs/SUBNAVRO.h"
#include "filemanager/FILESEL.h"
#include "filemanager/GSC.h"
#include "filemanager/LANCIA.h"
#include "filemanager/NOMIFILE.h"
#include "filemanager/SFOGLIA.h"
#include "speech/TESTO.h"

namespace {

// The comparison is case-sensitive: a path ending in ".DBF" is an archive, one ending in ".dbf" is
// not.
bool Archivio(std::string_view percorso) {
    return percorso.ends_with(".DBF");
}

DocumentoCaricato Documento(const std::string& percorso, bool inScrittura) {
    DocumentoCaricato documento{.percorso = percorso, .titolo = NomeFileParlato(percorso)};
    if (Archivio(percorso)) documento.Numero(NumeroTipo) = DocumentoArchivio;
    if (inScrittura) documento.Numero(NumeroModo) = ModoScrittura;
    return documento;
}

// The program that files of this kind are opened with, if any.
std::string ProgrammaPer(std::string_view nome) {
    if (nome.ends_with(".BAS")) return "C:\\QB45\\QB";
    if (nome.ends_with(".XLS")) return PercorsoProgramma("WIN.COM") + "WIN C:\\MSOFFICE\\EXCEL\\EXCEL";
    const std::string lettore = ProgrammaDiAscolto(nome);
    return lettore.empty() ? "" : PercorsoProgramma(lettore) + lettore;
}

Seguito EseguiNelLato(std::string_view comando, std::string_view argomenti = {}) {
    return EseguiProgrammaEsterno(LuogoLato[Lato].Intero(), comando, argomenti) ? Seguito::Termina
                                                                                : Seguito::Ricomincia;
}

Seguito EseguiSeStesso(const Selezionati& file, bool conComando) {
    Campo campo{.definizione = DefinizioneCampo(128, "", "Comando per " + NomeSenzaEstensione(file.nome)),
                .storico = "COMMEXE"};
    // Without conComando the test stops at its first half, so the field is never shown.
    if (conComando && ImmettiCampo(campo) == Tasto::Esc) return Seguito::Ricomincia;
    // A first word with "@" would be taken for the batch of the speech aids.
    return EseguiNelLato(file.nome.starts_with('@') ? PercorsoDelFile(file.voci.front()) : file.nome,
                         campo.valore);
}

}  // namespace

Seguito CaricaDocumenti(const Selezionati& file, Operazione voce) {
    // Tested before anything is written: 32767 files still pass, 32768 do not.
    if (file.Conta() > INT16_MAX) {
        AnnunciaOperazioneImpossibile();
        return Seguito::Ricomincia;
    }
    ElencoCaricati elenco{.origine = OrigineElenco::GestioneFile, .corrente = 1};
    for (const int n : file.voci)
        elenco.documenti.push_back(Documento(PercorsoDelFile(n), voce == Operazione::Scrivi));

    // The first file decides the list, the code and the program for the whole selection, so
    // "A.DBF" followed by "B.TXT" goes to ARCHIVI entirely. The selection must not be empty.
    const std::string& primo = elenco.documenti.front().percorso;
    const std::string lista = Archivio(primo) ? PercorsoElencoArchivi() : PercorsoElencoTesti();
    if (!SalvaStato(static_cast<int>(voce))) return Seguito::Ricomincia;
    if (!ScriviElencoCaricati(lista, elenco)) {
        AnnunciaFileNonScritto(lista);
        return Seguito::Ricomincia;
    }
    // Set only once state and list are both written, so an earlier return leaves the parameters as
    // they were.
    ParametroTesto = primo;
    ParametroNumerico = Archivio(primo) ? CodiceArchivi::Apertura : CodiceLettore::Apertura;
    ScartaListato();
    ChiamaProgramma(Archivio(primo) ? "ARCHIVI" : "TALPIERO");
}

Seguito AscoltaSelezionati() {
    if (!ScriviFileSelezionati(ListaDeiSelezionati(LuogoLato[Lato], Lato, SelezioneLato[Lato]))) {
        AnnunciaOperazioneImpossibile();
        return Seguito::Ricomincia;
    }
    EseguiProgrammaFiglio("QUIRDA", CodiceComandi::AscoltoSelezione);
    return Seguito::Termina;
}

// EseguiConComando leaves the proposal empty, which sends the file to EseguiSeStesso; ApriCon
// shows the field even with nothing to propose; otherwise a program found by extension starts
// unasked.
Seguito EseguiFile(const Selezionati& file, Operazione voce) {
    const std::string proposto = voce == Operazione::EseguiConComando ? "" : ProgrammaPer(file.nome);
    if (proposto.empty() && voce != Operazione::ApriCon)
        return EseguiSeStesso(file, voce == Operazione::EseguiConComando);

    Campo campo{
        .definizione = DefinizioneCampo(128, "", "Progràmma"), .valore = proposto, .storico = "PROGIMP"};
    if (voce == Operazione::ApriCon && ImmettiCampo(campo) == Tasto::Esc) return Seguito::Ricomincia;
    const std::string programma = SenzaSpaziFinali(campo.valore);
    const std::string comando = programma + " " + PercorsoDelFile(file.voci.front());
    // The speech aids would talk over a player.
    if (programma != proposto || ProgrammaDiAscolto(file.nome).empty()) return EseguiNelLato(comando);
    // Reached only with the proposed program unchanged and a listening program for this file. A
    // failed start is announced, yet the menu ends, whereas EseguiNelLato would restart it.
    const auto esito = EseguiComandoScambio(comando);
    if (!esito.started()) SegnalaMancatoAvvio(esito.error);
    return Seguito::Termina;
}
