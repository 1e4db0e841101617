/*
 * Finds the lines of the two startup files that load known devices, shows them as a menu of
 * switches and writes the files back with the lines turned into remarks or out of them. The menu
 * keeps pointers to the lines read, so a choice is applied directly to the text in memory. Nothing
 * reaches the disk until the choice is confirmed, differs from the initial one and drive A: is
 * free. Then CONFIG.SYS is written before AUTOEXEC.BAT, and the restart follows only if both
 * succeed.
 */
#include "mainmenu/CONFCOMP.h"

#include <algorithm>

#include "dialogs/AVVISI.h"
#include "dialogs/FILESEQ.h"
#include "dialogs/MENU.h"
#include "dialogs/SUBFILE.h"
#include "speech/SUBAUDIO.h"
#include "speech/TESTO.h"

namespace {

using Parte::Dettagli;

// The marks are compared with a line already in capitals, so they must be in capitals too.
struct DispositivoNoto {
    std::vector<std::string_view> segni;  // any of them, anywhere in the line
    std::string voce;
};
using DispositiviNoti = std::vector<DispositivoNoto>;

// The items used by both tables are constants because equal text is what joins lines: a CD driver
// in CONFIG.SYS and MSCDEX in AUTOEXEC.BAT become one switch only if their items match exactly.
const std::string VoceCd = "CD ROM" + Dettagli + "Lettore di còmpact - disk";
const std::string VoceMouse =
    "≡Mouse" + Dettagli + "Dispositivo a mano, per il controllo della posizione nello schermo";
const std::string VoceAudio = "≡Sound ≡blaster" + Dettagli + "Scheda àudio";
const std::string VoceScanner =
    "Scànner" + Dettagli + "Dispositivo per l'acquisizione di testi, scritti su carta";

// The order matters where a line holds the marks of two entries: the first entry that matches
// takes it.
DispositiviNoti DispositiviDiConfig() {
    return {
        {{"ANSI.SYS"},
         "ANSI" + Dettagli + "Dispositivo per migliorare le prestazioni dello schermo, e della tastiera"},
        {{"DWCFGMG.SYS"}, "≡Plug ≡and ≡play" + Dettagli + "Configuratore di schede aggiuntive del ≡computer"},
        {{"SLCD.SYS", "IDEDRV.SYS", "ATAPI_CD.SYS"}, VoceCd},
        {{"INTERLNK.EXE"}, "Interlìnk" + Dettagli + "Collegamento via cavo, con un altro ≡computer"},
        {{"MOUSE"}, VoceMouse},
        {{"POWER.EXE"}, "≡Power" + Dettagli + "Riduttore del consumo di energia"},
        {{"SETVER.EXE"},
         "Set ver" + Dettagli + "Tabella dei numeri di versione, che MS-DOS comunica ad un programma"},
        {{"SJII.SYS", "SJIIX.SYS"}, VoceScanner},
        {{"RAMDRIVE.SYS"},
         "≡Ramdrive" + Dettagli + "Uso di parte della memoria come se fosse una unità disco temporanea"},
        {{"CSP.SYS"}, VoceAudio},
    };
}

// The marks are sought anywhere in the line, so "SET BLASTER=A220" belongs to the sound card just
// as a command that loads its driver does.
DispositiviNoti DispositiviDiAutoexec() {
    return {
        {{"MSCDEX"}, VoceCd},
        {{"SMARTDRV"}, "≡Smartdrive" + Dettagli + "≡Cache del disco, nella memòria estésa"},
        {{"DOSKEY"}, "Doskèy" + Dettagli + "Potenziaménto, con la tastiera, del prompt del DOS"},
        {{"MOUSE"}, VoceMouse},
        {{"MB408"}, "Braìlle" + Dettagli + "≡Display Braìlle, per la lettura delle righe di schermo"},
        {{"SOUND", "BLASTER", "AWEUTIL", "MIXERSET"}, VoceAudio},
        {{"PARLA"},
         "Parla" + Dettagli + "Programma per la lettura dello schermo, mediante sintetizzatore di voce"},
    };
}

// The original text serves twice: it shows whether there was a file to rewrite, and it restores
// CONFIG.SYS if the second write fails.
struct FileDiAvvio {
    std::string nome;
    std::string originale;  // empty when the file is missing, and it is then left alone
    std::vector<std::string> righe;
};

FileDiAvvio LeggiFileDiAvvio(const std::string& nome) {
    FileDiAvvio file{machine::drives::bootDrive + (":\\" + nome)};
    // A file that cannot be read becomes an empty text, hence no lines and no devices, and
    // Riscrivi then passes over it.
    file.originale = LeggiInteroFile(file.nome).value_or("");
    file.righe = RigheDelTesto(file.originale);
    return file;
}

// Each line that starts a device is an item of the menu. Of several with the same item only the first is
// shown, and the others follow it.
struct Dispositivi {
    // The items, the characters of the state and the pointers in righe go in step: entry n of each
    // belongs to the same line.
    Menu menu{.titolo = "Dispositivi del ≡computer", .modo = ModoMenu::SelezioneAncheVuota};
    // These point into the line vectors of the two files, which must outlive them and must not
    // grow or be replaced while the pointers are in use.
    std::vector<std::string*> righe;

    bool Attivo(const std::string& voce) const {
        // The search stops at the first item with this text, the one the user can see, so the
        // hidden lines take its state. The + 1 is there because CarattereIn counts from 1.
        const int primo = std::ranges::find(menu.voci, voce) - menu.voci.begin();
        return CarattereIn(menu.stato, primo + 1) == StatoVoce::Selezionata;
    }
};

// For comparisons, so that case and spacing in the user's files do not matter.
std::string FormaNormale(std::string_view riga) {
    return NormalizzaSpazi(Maiuscole(riga));
}

bool Commentata(std::string_view riga) {
    return FormaNormale(riga).starts_with("REM");
}

void EsaminaRiga(std::string& riga, const DispositiviNoti& noti, Dispositivi& trovati) {
    const std::string normale = FormaNormale(riga);
    for (const auto& [segni, voce] : noti) {
        if (std::ranges::none_of(segni, [&](auto segno) { return Contiene(normale, segno); })) continue;
        // The state is worked out before the item is added, or the item would find itself and be
        // hidden. A repeated item is hidden, a remark is shown switched off, and any other line is
        // shown switched on.
        trovati.menu.stato += std::ranges::count(trovati.menu.voci, voce) > 0 ? StatoVoce::Nascosta
                              : Commentata(riga)                              ? StatoVoce::Normale
                                                                              : StatoVoce::Selezionata;
        trovati.menu.voci.push_back(voce);
        trovati.righe.push_back(&riga);
        // One item a line, even if later entries match too: a second pointer to the same line
        // would switch it twice.
        return;
    }
}

Dispositivi CercaDispositivi(FileDiAvvio& config, FileDiAvvio& autoexec) {
    Dispositivi trovati;
    const DispositiviNoti diConfig = DispositiviDiConfig(), diAutoexec = DispositiviDiAutoexec();
    for (auto& riga : config.righe) {
        const std::string normale = FormaNormale(riga);
        // The prefix also covers DEVICEHIGH. Lines already turned into remarks are accepted, or a
        // device once switched off could not be switched on again.
        if (normale.starts_with("DEVICE") || normale.starts_with("REM DEVICE"))
            EsaminaRiga(riga, diConfig, trovati);
    }
    for (auto& riga : autoexec.righe) EsaminaRiga(riga, diAutoexec, trovati);
    return trovati;
}

std::string RigaCommutata(std::string_view riga, bool attiva) {
    const std::string rifilata = Rifila(riga);
    // A line already in the wanted state is only trimmed. Otherwise "rem DEVICE=X" loses its first
    // 3 characters and the blanks after them, giving "DEVICE=X", and the opposite change puts "rem
    // " in front.
    if (attiva != Commentata(rifilata)) return rifilata;
    return attiva ? SenzaSpaziIniziali(Porzione(rifilata, 4)) : "rem " + rifilata;
}

// The scanner needs expanded memory. The old line stays, as a remark.
std::vector<std::string> AdattaMemoriaEspansa(const std::vector<std::string>& righe, bool conScanner) {
    const std::string gestore = "EMM386.EXE", opzioni = conScanner ? "128 RAM" : "NOEMS";
    std::vector<std::string> adattate;
    for (const auto& riga : righe) {
        const std::string normale = FormaNormale(riga);
        const int posizione = Posizione(normale, gestore);
        // Lines without the memory manager, remarks and lines that already have the wanted options
        // stay as they are, so repeating the change does not pile up copies.
        if (posizione == 0 || Commentata(riga) || Contiene(normale, opzioni)) {
            adattate.push_back(riga);
        } else {
            // With the scanner, "DEVICE=C:\DOS\EMM386.EXE NOEMS" gives "DEVICE=C:\DOS\EMM386.EXE
            // 128 RAM", followed by the old line as a remark. Whatever came after the name of the
            // manager is dropped from the new line.
            adattate.push_back(Sinistra(normale, posizione - 1) + gestore + " " + opzioni);
            adattate.push_back("rem " + riga);
        }
    }
    return adattate;
}

bool DischettoInserito() {
    // The result is dropped: this reading comes first so that the one below concerns the access to
    // A: and not an earlier error.
    LeggiErroreCritico();
    const bool senzaCartella = DimensioneFile("A:\\*.*") == ErroreDos::PercorsoNonTrovato;
    const auto errore = LeggiErroreCritico();
    // An unformatted diskette gives no folder either, but it is in the drive all the same, so the
    // kind of fault decides.
    return !senzaCartella || (errore && errore->fault == machine::drives::Fault::unformatted);
}

// The computer would start from the diskette. False after Esc.
bool FaiTogliereDischetto() {
    while (DischettoInserito()) {
        SegnaleErrore();
        const CodiceTasto tasto = MostraMessaggio(
            "Per attivàre la nuova configurazione, il ≡computer deve riavviarsi.\r"
            "C'è un dischetto nell'unità: A. Devi tòglierlo. Poi premi un tasto.",
            Voce::Corrente, Attesa::Tasto);
        if (tasto == Tasto::Esc) return false;
    }
    return true;
}

bool Riscrivi(const FileDiAvvio& file, std::string_view contenuto) {
    // A missing or empty file counts as written, so that having only one of the two files does not
    // stop the change.
    if (file.originale.empty() || ScriviInteroFile(file.nome, contenuto, FileDiLavoro::Cura::SuDisco))
        return true;
    AnnunciaFileNonScritto(file.nome);
    return false;
}

}  // namespace

void ConfiguraComputer() {
    FileDiAvvio config = LeggiFileDiAvvio("CONFIG.SYS"), autoexec = LeggiFileDiAvvio("AUTOEXEC.BAT");
    Dispositivi dispositivi = CercaDispositivi(config, autoexec);
    Menu& menu = dispositivi.menu;
    if (menu.voci.empty()) {
        MostraMessaggio("Nessùn dispositìvo disponìbile");
        return;
    }
    const StatoVoci iniziale = menu.stato;
    ParlaTesto("Dispositivi:");
    // The order of the conditions matters: the user is asked to remove the diskette only after a
    // confirmed choice that changes something, and Esc at that point leaves both files untouched.
    if (ScegliVoceMenu(menu) != Tasto::Invio || menu.stato == iniziale || !FaiTogliereDischetto()) return;
    MostraMessaggio("Il ≡computer si riavvierà automaticamente, per attivàre la nuova configurazione");

    // All the lines found are passed through, not just those changed; the hidden ones take the
    // state of the visible item with the same text.
    for (int n = 0; std::string * riga : dispositivi.righe)
        *riga = RigaCommutata(*riga, dispositivi.Attivo(menu.voci[n++]));
    // A size of 0 or more means that the file exists. This must follow the loop above, because it
    // replaces the vector that some of the pointers point into.
    if (DimensioneFile(CartellaProgrammi + "DATI\\EMMSCAN.DAT") >= 0)
        config.righe = AdattaMemoriaEspansa(config.righe, dispositivi.Attivo(VoceScanner));
    // If this first write fails, AUTOEXEC.BAT has not been touched yet and the function stops
    // here.
    if (!Riscrivi(config, TestoDelleRighe(config.righe))) return;
    if (Riscrivi(autoexec, TestoDelleRighe(autoexec.righe))) RiavviaComputer();
    // The two files go together: half a change could leave a program without its driver.
    Riscrivi(config, config.originale);
}
