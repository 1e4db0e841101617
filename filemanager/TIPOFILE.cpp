/*
 * Works out which operations the menu can offer for the files selected on the current side, as a
 * string with one state per menu line. EsaminaSelezionati starts from blanks, lets EsaminaUnico or
 * EsaminaMolti hide and restore lines according to the kind of files, and applies the limits that
 * depend on the calling program last. The name alone settles most kinds; .EXE files and backup
 * pairs are also checked on disk.
 */
#include "filemanager/TIPOFILE.h"

#include <algorithm>

#include "dialogs/SHELL.h"
#include "dialogs/SUBNAVRO.h"
#include "dialogs/SUBSYS.h"
#include "doscommands/SUBZIP.h"
#include "filemanager/SUBFILE1.h"
#include "filemanager/VARZELDO.h"
#include "speech/FILEDOS.h"
#include "speech/TESTO.h"

namespace {

using enum Operazione;

// Both ends are included. Operation k sits at index k - 1, so the range from Leggi (11) to Scrivi
// (12) fills indexes 10 and 11.
void Imposta(Selezionati& file, Operazione prima, Operazione ultima, char stato) {
    const auto inizio = file.operazioni.begin();
    std::fill(inizio + static_cast<int>(prima) - 1, inizio + static_cast<int>(ultima), stato);
}

// Nessuna is 0, so when no last operation is given the maximum is the first one and a single line
// is hidden.
void Nascondi(Selezionati& file, Operazione prima, Operazione ultima = Nessuna) {
    Imposta(file, prima, std::max(prima, ultima), StatoVoce::Nascosta);
}

void Offri(Selezionati& file, Operazione prima, Operazione ultima = Nessuna) {
    Imposta(file, prima, std::max(prima, ultima), StatoVoce::Normale);
}

bool Compresso(std::string_view nome) {
    return TipoDellArchivio(nome) != TipoArchivio::Altro;
}

bool Sonoro(std::string_view nome) {
    return !ProgrammaDiAscolto(nome).empty();
}

bool Installato(std::string_view programma) {
    return !PercorsoProgramma(programma).empty();
}

// One of the two files that the BACKUP command leaves on each disk.
bool DiBackup(std::string_view nome) {
    const Luogo& luogo = LuogoLato[Lato];
    const std::string estensione = Destra(nome, 3);
    // The name is tested before the sizes, so the disk is asked only about likely files.
    // BACKUP.001 passes when CONTROL.001 is there too and neither is empty; an extension whose
    // value is 0 does not pass.
    return luogo.InRadice() && (nome == "BACKUP." + estensione || nome == "CONTROL." + estensione) &&
           Valore(estensione) != 0 && DimensioneFile(luogo.Intero() + "BACKUP." + estensione) > 0 &&
           DimensioneFile(luogo.Intero() + "CONTROL." + estensione) > 0;
}

void ComeProgramma(Selezionati& file, Eseguibile tipo) {
    if (tipo == Eseguibile::No) return Nascondi(file, Esegui, EseguiConComando);
    file.genere = tipo == Eseguibile::Dos ? " eseguìbile" : ", eseguìbile solo con Wìndows";
    // A DOS program loses only Leggi and Scrivi. A Windows one also loses the two ways of running
    // it, but keeps ApriCon.
    Nascondi(file, Leggi, tipo == Eseguibile::Dos ? Scrivi : EseguiConComando);
}

void ComeArchivio(Selezionati& file, std::string genere) {
    file.genere = std::move(genere);
    Offri(file, Consulta, EstraiScelti);
    Nascondi(file, Comprimi);
    Nascondi(file, Leggi, EseguiConComando);
}

void EsaminaUnico(Selezionati& file) {
    const std::string& nome = file.nome = NomeVoceElenco(Lato, file.voci.front());
    const std::string percorso = PercorsoDelFile(file.voci.front());
    // These lines are hidden for every single file first; the branches below give back those that
    // suit its kind, so this must stay ahead of them.
    Nascondi(file, Consulta, EstraiScelti);
    Nascondi(file, Ascolta);
    Nascondi(file, Elenca);
    Nascondi(file, FileProtetto(percorso) ? Proteggi : TogliProtezione);
    if (nome.ends_with(".BAT")) {
        file.genere = " ≡batch";
    } else if (nome.ends_with(".COM")) {
        ComeProgramma(file, Eseguibile::Dos);
    } else if (nome.ends_with(".EXE")) {
        ComeProgramma(file, TipoEseguibile(percorso));
    } else if (Compresso(nome)) {
        ComeArchivio(file, " compresso");
    } else if (Sonoro(nome)) {
        file.genere = " sonòro";
        Nascondi(file, Leggi, EseguiConComando);
        if (Installato(ProgrammaDiAscolto(nome))) Offri(file, Ascolta);
    } else if (DiBackup(nome)) {
        file.backup = true;
        ComeArchivio(file, " di ≡backup");
    } else {
        Nascondi(file, Ascolta, EseguiConComando);
    }
}

void EsaminaMolti(Selezionati& file) {
    const auto tutti = [&](auto prova) {
        return std::ranges::all_of(file.voci, [&](int n) { return prova(NomeVoceElenco(Lato, n)); });
    };
    Nascondi(file, Consulta, EstraiScelti);
    Nascondi(file, Ascolta, ApriCon);
    // One file of a different kind is enough to fail both tests, and a mixed selection keeps the
    // general operations with no genere.
    if (tutti(Compresso)) {
        file.genere = " comprèssi";
        Offri(file, EstraiTutto);
        Nascondi(file, Leggi, Scrivi);
    } else if (tutti(Sonoro)) {
        file.genere = " sonòri";
        if (Installato("PLANY.EXE") || Installato("PMIDI.EXE")) Offri(file, Ascolta);
        Nascondi(file, Leggi, Scrivi);
    }
}

}  // namespace

Selezionati EsaminaSelezionati() {
    Selezionati file{.voci = FileSelezionati(), .operazioni = Spazi(static_cast<int>(Abbandona))};
    if (file.Conta() == 0) Nascondi(file, Consulta, Elenca);
    if (file.Conta() == 1) EsaminaUnico(file);
    if (file.Conta() > 1) EsaminaMolti(file);
    Nascondi(file, Prosegui);

    const bool perTrasmettere = ParametroNumerico == CodiceGestioneFile::FileDaTrasmettere;
    // The limits from here on must follow the examination, because its calls to Offri would
    // otherwise bring back lines that the caller does not allow.
    if (ProgrammaChiamante() != "NAVROMEN") {
        Nascondi(file, Leggi, ApriCon);
        if (!perTrasmettere && ParametroNumerico != CodiceGestioneFile::Scaricati)
            Nascondi(file, ModificaSelezione);
    }
    if (perTrasmettere) Nascondi(file, EstraiTutto, ApriCon);
    return file;
}

std::string ProgrammaDiAscolto(std::string_view nome) {
    if (nome.ends_with(".WAV")) return "PLANY.EXE";
    if (nome.ends_with(".MID")) return "PMIDI.EXE";
    return nome.ends_with(".MP3") ? "DOSAMP.EXE" : "";
}

Eseguibile TipoEseguibile(std::string_view percorso) {
    constexpr int Intestazione = 64, CampoNuovaIntestazione = 60;
    auto file = ApriFileDos(percorso, machine::OpenMode::read);
    const std::string inizio = file ? INPUTx(*file, Intestazione) : "";
    if (Lunghezza(inizio) < Intestazione || !inizio.starts_with("MZ")) return Eseguibile::No;
    // Read as signed, a huge offset turns negative and fails the test below, as does one that
    // points inside the 64 bytes already read. Only an NE signature at that offset gives Windows.
    const auto nuova = static_cast<std::int32_t>(Leggi32(inizio, CampoNuovaIntestazione));
    return nuova >= Intestazione && LeggiFileDaPosizione(*file, nuova, 2) == "NE" ? Eseguibile::Windows
                                                                                  : Eseguibile::Dos;
}
