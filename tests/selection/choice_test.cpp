// The folder menu with its services, and the file chooser.
#include "dialogs/SUBSYS.h"
#include "filemanager/GANCISEL.h"
#include "filemanager/SELFILE.h"
#include "filemanager/SUBPERIF.h"
#include "filemanager/VOCICART.h"
#include "tests/selection/fixture.h"

namespace {

// The tests call the real folder menu with scripted keys. The request is a member, so its mode,
// list, filter and place last from one run to the next within a test; a test can go on from where
// the last run ended by passing place(), and has to set again what it wants different.
class FolderMenu : public Selection {
protected:
    CodiceTasto run(const std::string& folder, AzioneCartella start, const std::string& script) {
        // The final backslash makes the whole text a folder; without it the last name could be
        // taken for a file. place() gives the folder back without it, except for a root, so its
        // result can be passed in again.
        menu.luogo = DividiPercorso(ConBarraFinale(folder)).luogo;
        menu.voceIniziale = start;
        pc.script(script);
        return MenuCartella(menu);
    }
    std::string place() const { return menu.luogo.Intero(); }

    SceltaCartella menu{.modo = ModoCartella::Gestione, .elenco = 1};
};

class Chooser : public Selection {
protected:
    // A has two databases, a text and one folder, and the only program lies in that folder. The
    // tests rely on these numbers, for instance when a search for programs has to go through SUB.
    Chooser() { files({"C:\\DATI\\A.DBF", "C:\\DATI\\B.DBF", "C:\\DATI\\NOTE.TXT", "C:\\DATI\\SUB\\X.EXE"}); }
    std::string choose(Filtro kind, ModoScelta mode, const std::string& script,
                       const char* path = "C:\\DATI\\") {
        // An empty result means that the user gave up or that there was nothing to choose. Several
        // files come back as one text, separated by semicolons.
        RichiestaFile request{.percorso = path, .tipo = kind, .modo = mode, .multipla = several};
        pc.script(script);
        return ScegliFile(request);
    }
    // The way to "Creazione", the first item with that initial.
    std::string create(Filtro kind, const std::string& name, const std::string& then = "") {
        return choose(kind, ModoScelta::DallaCartella, "type c\nkey Enter\n" + entering(name) + then);
    }

    bool several = false;
};

}  // namespace

// This takes the place of the real search, so it stands outside the unnamed namespace, where the
// chooser's call can be linked to it. It finds the same name in whatever folder it is given, and
// clears the flag so that the caller does not see an interrupted search.
std::string RicercaFile(RichiestaRicerca& richiesta) {
    Interrotto = false;
    return VoceElenco{richiesta.luogo.Intero() + "\\TROVATO.TXT"}.Testo();
}

TEST_F(FolderMenu, TheItemsDependOnModeAndContent) {
    using enum ModoCartella;
    // Items are numbered from 1. Item 2 is expected just where there are subfolders, item 16 just
    // where the place is below a root, and item 19 everywhere except inside an archive. The rows
    // give the full list, so an item offered by mistake fails as well as a missing one.
    const struct {
        ModoCartella mode;
        Luogo place;
        int files, folders;
        std::vector<int> items;
        Filtro filter = Filtro::Tutti;
    } cases[] = {
        {Gestione, {"C", ":\\"}, 2, 2, {2, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 19}},
        {Gestione, {"A", ":\\"}, 0, 0, {12, 18, 19}},
        {Gestione, {"C", ":\\A\\B"}, 1, 0, {3, 9, 12, 13, 14, 15, 16, 17, 19}},
        {Generale, {"C", ":\\A"}, 2, 0, {4, 5, 6, 7, 10, 11, 12, 15, 16, 19, 20}, Filtro::Testi},
        {Generale, {"C", ":\\"}, 2, 0, {4, 5, 7, 10, 11, 12, 19}, Filtro::Archivi},
        {SceltaCartella, {"C", ":\\A"}, 2, 1, {1, 2, 12, 15, 16, 19}},
        {FileDati, {"C", ":\\A"}, 1, 1, {2, 3, 11, 16, 19}, Filtro::FileDati},
        {Programma, {"C", ":\\"}, 2, 0, {1, 5, 11, 12, 19}, Filtro::Programmi},
        {ArchivioInLettura, {"A<:\\Z.ZIP>", ":\\A"}, 2, 1, {2, 5, 6, 11, 16}},
        {ArchivioInEstrazione, {"A<:\\Z.ZIP>", ":\\"}, 2, 1, {2, 4, 5, 6, 7, 8, 9, 11}},
        {Destinazione, {"C", ":\\"}, 1, 0, {1, 10, 12, 19}},
    };
    for (const auto& c : cases) {
        // Files go into list 0 and its subfolders into list 10. The names are all alike because
        // the menu is judged here by how many there are. Both lists are filled in each row, also
        // with nothing, or the entries of the row before would remain.
        RiempiElenco(0, std::vector<VoceElenco>(c.files, {"F           "}));
        RiempiElenco(10, std::vector<VoceElenco>(c.folders, {"D           "}));
        const Menu built = CostruisciMenuCartella({.modo = c.mode, .filtro = c.filter, .luogo = c.place});
        std::vector<int> offered;
        for (int n = 1; n <= Lunghezza(built.stato); ++n)
            if (built.stato[n - 1] == StatoVoce::Normale) offered.push_back(n);
        // The loop variable is a reference into the array, so the subtraction gives the index of
        // the row.
        EXPECT_EQ(offered, c.items) << "case " << &c - cases;
    }
}

TEST_F(FolderMenu, TheUserWalksDownAndUp) {
    files({"C:\\D\\MIA.DIR\\GIU\\X", "C:\\D\\ZETA\\X"});
    // Three Enter go down two levels: the first opens the list of subfolders, the second takes
    // MIA.DIR, and the third enters GIU, the sole folder there, without a list.
    EXPECT_EQ(run("C:\\D", {}, "key Enter Enter Enter Esc"), Tasto::Esc);
    EXPECT_EQ(place(), "C:\\D\\MIA.DIR\\GIU");
    EXPECT_THAT(heard(), testing::ContainsRegex("disco: C, cartèlla C, D\\. Nessun .*; 2 sottocartèlle"));
    // Each dot climbs one level, so two of them lead from GIU past MIA.DIR to D, and a single one
    // from D to the root.
    run(place(), {}, "type ..\nkey Esc");
    EXPECT_EQ(place(), "C:\\D");
    run(place(), {}, "type .\nkey Esc");
    EXPECT_EQ(place(), "C:\\");
    run("C:\\D\\ZETA", {}, "key Shift+F6\ntype \\\nkey Esc");
    EXPECT_EQ(place(), "C:\\");

    EXPECT_EQ(run("C:\\D", {}, "key Enter\ntype *\nkey Enter"), Tasto::Invio);
    EXPECT_EQ(menu.azione, AzioneCartella::Sottocartelle);
    // The selection has one character for each folder in the list, here both marked.
    EXPECT_EQ(menu.selezione, "ss");
    // With two sides in use, Tab ends the menu even from within the list, and the caller receives
    // the key.
    menu.dueLati = true;
    EXPECT_EQ(run("C:\\D", {}, "key Enter Tab"), Tasto::Tab);
}

TEST_F(FolderMenu, AListRefilledMeanwhileIsReadAgain) {
    files({"C:\\X\\UNO", "C:\\Y\\DUE"});
    run("C:\\X", {}, "key Esc");
    // The list is filled with another folder behind the menu's back. The next run asks for the
    // same place as the last, so comparing places is not enough to notice it: the menu must know
    // what the list holds now.
    LeggiCartella("C:\\Y", 1);
    run("C:\\X", {}, "key Esc");
    EXPECT_EQ(names(1), "UNO");
    menu.elenco = 2;
    LeggiCartella("C:\\Y", 2);
    run("C:\\X", {}, "key Esc");
    EXPECT_EQ(names(2), "UNO");
}

TEST_F(FolderMenu, AnActionChosenForOneDiskIsNotDoneToTheNext) {
    pc.insert('A');
    files({"A:\\SECONDO"});
    // The diskette prepared first is kept by its host folder, and a new one takes its place in the
    // drive. The script can then change back to it in the middle of a run.
    const std::string second = pc.hostFolder('A');
    pc.insert('A');
    files({"A:\\D\\PRIMO"});
    // The chosen item was meant for the one file in A:\D. The other diskette has no such folder,
    // so the menu falls back to its root, and the Enter must not pick the file SECONDO there. The
    // Esc that ends the run proves that the menu was still open.
    EXPECT_EQ(run("A:\\D", AzioneCartella::UnicoFile, "key F9\ninsert A=" + second + "\nkey Enter Esc"),
              Tasto::Esc);
    EXPECT_EQ(place(), "A:\\");
    EXPECT_EQ(names(1), "SECONDO");
}

TEST_F(FolderMenu, AnItemThatTheNextDiskOffersTooNeedsNoSecondEnter) {
    pc.insert('A');
    files({"A:\\TRE", "A:\\DUE"});
    const std::string second = pc.hostFolder('A');
    pc.insert('A');
    files({"A:\\UNO"});
    const std::string first = pc.hostFolder('A');
    menu.modo = ModoCartella::Destinazione;
    // Here the place is the root on both diskettes and confirming suits both, so one Enter both
    // accepts the change and carries out the item. The list must already be that of the new
    // diskette.
    EXPECT_EQ(run("A:\\", {}, "key F9\ninsert A=" + second + "\nkey Enter"), Tasto::Invio);
    EXPECT_EQ(menu.azione, AzioneCartella::Conferma);
    EXPECT_EQ(names(1), "DUE TRE");

    menu.modo = ModoCartella::Gestione;
    // The item for all files was chosen with DUE and TRE in the list, but the next diskette has
    // one file. The item no longer fits, so the menu stays open until Esc.
    EXPECT_EQ(run("A:\\", AzioneCartella::TuttiIFile, "key F9\ninsert A=" + first + "\nkey Enter Esc"),
              Tasto::Esc);
}

TEST_F(FolderMenu, AFolderIsCreatedEnteredAndDeletedUnaskedWhileEmpty) {
    files({"C:\\DOC\\FILE"});
    // The first name has two dots and is refused. In the second the space is the fourth character;
    // the "s" agrees to a dot in its place, which gives MIA.DIR. The menu then stands in the new
    // folder.
    run("C:\\DOC", AzioneCartella::CreaCartella,
        "key Enter\n" + entering("A.B.C") + entering("MIA DIR") + "type s\nkey Esc");
    EXPECT_THAT(heard(),
                testing::ContainsRegex(
                    "più di un punto.*Inizio campo.*quàrto carattere.*MIA punto DIR\\. Non contiène nulla"));
    // There is no answer in this script, because an empty folder is deleted without a question.
    // The menu goes back to the folder above.
    run(place(), AzioneCartella::Elimina, "key Enter Esc");
    EXPECT_EQ(place(), "C:\\DOC");
    EXPECT_FALSE(pc.exists("C:\\DOC\\MIA.DIR"));

    // The rows share the disk: the third finds the X that the first created, and enters it all the
    // same. After a refusal the place stays at C:\DOC. The first row also creates two levels at
    // once and accepts a final backslash.
    const char* cases[][3] = {{"x\\y\\", "C:\\DOC\\X\\Y", "nulla"},
                              {"\\ALTRA", "C:\\ALTRA", "nulla"},
                              {"C:\\DOC\\X", "C:\\DOC\\X", "già esistente"},
                              {"FILE", "C:\\DOC", "stesso nome"},
                              {"FILE\\X", "C:\\DOC", "Non è stato possìbile"},
                              {"D:\\X", "C:\\DOC", "Non è stato possìbile"}};
    for (const auto& [typed, reached, said] : cases) {
        run("C:\\DOC", AzioneCartella::CreaCartella, "key Enter\n" + entering(typed) + "key Esc");
        EXPECT_EQ(place(), reached);
        EXPECT_THAT(heard(), HasSubstr(said)) << typed;
    }
}

TEST_F(FolderMenu, EmptyingAHardDiskTakesTwoAnswers) {
    pc.insert('D');
    files({"D:\\X.TXT"});
    // The second letter answers the extra question about a hard disk, so one yes is not enough to
    // lose the files.
    run("D:\\", AzioneCartella::Elimina, "key Enter\ntype sn\nkey Esc");
    EXPECT_THAT(heard(), testing::ContainsRegex(
                             "Il disco: D, contiène il .*volérlo svuotare\\?.*l'intero disco rigido D"));
    EXPECT_TRUE(pc.exists("D:\\X.TXT"));
    run("D:\\", AzioneCartella::Elimina, "key Enter\ntype ss\nkey Esc");
    EXPECT_THAT(heard(), HasSubstr("Non contiène nulla"));
    EXPECT_FALSE(pc.exists("D:\\X.TXT"));
}

TEST_F(FolderMenu, TheQuestionCountsWhatTheFilterHides) {
    files({"C:\\D\\X.ZIP", "C:\\D\\A.TXT", "C:\\D\\B.TXT"});
    menu.modo = ModoCartella::Destinazione;
    menu.filtro = Filtro::Compressi;
    // The filter shows X.ZIP alone, but the deletion takes the hidden texts too. The question must
    // therefore say 3 and not 1.
    run("C:\\D", {}, "key Shift+F9\ntype s\nkey Esc");
    EXPECT_THAT(heard(), HasSubstr("contiène 3"));
    // In this mode the folder remains and just its content goes.
    EXPECT_TRUE(pc.exists("C:\\D"));
    EXPECT_FALSE(pc.exists("C:\\D\\A.TXT"));
}

TEST_F(FolderMenu, TheContentCanBeExaminedBeforeAnswering) {
    files({"C:\\D\\X"});
    Texts examined;
    pc.provide("SCARMELO", [&](const Texts&) {
        // The request is read while the program runs, before anything later can overwrite the
        // state file.
        examined.push_back(pc.readFile("C:\\NAVRO\\DATI\\VARIAB.DAT"));
        return 0;
    });
    menu.modo = ModoCartella::SceltaCartella;
    // The folder is examined twice: from the menu with Shift+F8, and with Shift+F5 while the
    // question of the deletion is open. That question must still be waiting afterwards, so that
    // the "n" can refuse it.
    run("C:\\D", {}, "key Shift+F8 Shift+F9 Shift+F5\ntype n\nkey Esc");
    const auto request = testing::AllOf(testing::StartsWith(" 502"), HasSubstr("\nC:\\D\r"));
    EXPECT_THAT(examined, testing::ElementsAre(request, request));
    EXPECT_TRUE(pc.exists("C:\\D\\X"));
}

TEST_F(FolderMenu, RenamingNeverReplacesAndTakesTheCurrentFolderAlong) {
    files({"C:\\ARCHIVI\\LAVORO\\GIU\\X", "C:\\ARCHIVI\\FILE"});
    // The folder is empty on purpose: the host would let a rename replace an empty folder, so the
    // refusal has to be the program's own.
    machine::files::makeFolder("C:\\ARCHIVI\\VUOTA");
    machine::drives::changeFolder("C:\\ARCHIVI\\LAVORO\\GIU");
    // Each row starts where the one before ended, so the four refusals must leave LAVORO in place
    // for the pattern to turn it into LAVORO.OLD. A folder cannot go inside itself, nor to another
    // disk; in that row the Enter accepts the name without the drive. The last row moves the
    // folder to the root.
    const std::tuple<std::string, const char*, const char*> steps[] = {
        {entering("VUOTA"), "ARCHIVI\\LAVORO", "Non è possìbile assegnare quel nome"},
        {entering("FILE"), "ARCHIVI\\LAVORO", "stessa denominazione"},
        {entering("MANCA\\X"), "ARCHIVI\\LAVORO", "percorso inesistente"},
        {entering("LAVORO\\DENTRO"), "ARCHIVI\\LAVORO", "Operazione non possìbile"},
        {entering("*.OLD"), "ARCHIVI\\LAVORO.OLD", "LAVORO punto OLD"},
        {entering("D:NUOVO") + "key Enter\n", "ARCHIVI\\NUOVO", "il disco non può essere cambiato"},
        {entering("\\FUORI"), "FUORI", "FUORI"}};
    menu.luogo = {"C", ":\\ARCHIVI\\LAVORO"};
    for (const auto& [keys, folder, said] : steps) {
        run(place(), AzioneCartella::Rinomina, "key Enter\n" + keys + "key Esc");
        EXPECT_EQ(place(), std::string("C:\\") + folder);
        // The current folder lies inside the renamed one, so its path must follow each change of
        // name and keep the final GIU.
        EXPECT_EQ(CartellaCorrente(), folder + std::string("\\GIU"));
        EXPECT_THAT(heard(), HasSubstr(said));
    }
}

TEST_F(FolderMenu, ALabelStartsEmptyAndAFailedOneIsAnnounced) {
    pc.insert('A');
    const auto serial = EtichettaESeriale('A').value().serial;
    // The label is typed without clearing the field. Any text already in it would end up in the
    // label, and the comparison with DATI would fail.
    run("A:\\", AzioneCartella::Etichetta, "key Enter\ntype DATI\nkey Enter Esc");
    EXPECT_EQ(EtichettaDisco('A'), "DATI");
    // Writing a label must not give the diskette a new serial number.
    EXPECT_EQ(EtichettaESeriale('A').value().serial, serial);
    protectDiskette();
    EXPECT_EQ(run("A:\\", AzioneCartella::Etichetta, "key Enter\n" + entering("ALTRO")), Tasto::Esc);
    EXPECT_THAT(heard(), HasSubstr("Operazione non possìbile"));
}

TEST_F(Chooser, BrowsingGivesFilesAndFolders) {
    using enum ModoScelta;
    EXPECT_EQ(choose(Filtro::Tutti, ConMenu, "key Enter Enter\ntype m\nkey Enter Down Enter"),
              "C:\\DATI\\B.DBF");
    // The chooser must leave its list empty for whoever uses it next.
    EXPECT_EQ(ContaVoci(0), 0);
    EXPECT_EQ(choose(Filtro::Cartella, Guidata, "key Enter Down Enter Enter"), "C:\\DATI\\SUB");
    // DATI has no program of its own, so the way leads through SUB.
    EXPECT_EQ(choose(Filtro::Programmi, DallaCartella, "key Enter Enter"), "C:\\DATI\\SUB\\X.EXE");
    // This item gives all the databases at once, even though the request does not allow several
    // files to be marked.
    EXPECT_EQ(choose(Filtro::Archivi, DallaCartella, "type t\nkey Enter"), "C:\\DATI\\A.DBF;C:\\DATI\\B.DBF");
    EXPECT_EQ(choose(Filtro::Tutti, DallaCartella, "type r\nkey Enter"), "C:\\DATI\\TROVATO.TXT");
    EXPECT_EQ(choose(Filtro::Tutti, DallaCartella, "type f\nkey Enter Down Enter Enter"),
              "C:\\DATI\\NOTE.TXT");
    const std::string byName = "type i\nkey Enter\n";
    // The folder of a typed name must exist, so "manca\y" is refused and the name is asked for
    // again. The file itself need not exist, and Y is accepted.
    EXPECT_EQ(
        choose(Filtro::Tutti, DallaCartella, byName + entering("manca\\y") + byName + entering("sub\\y")),
        "C:\\DATI\\SUB\\Y");
    several = true;
    // With several files allowed, the pattern opens a list in which "*" marks all.
    EXPECT_EQ(choose(Filtro::Tutti, DallaCartella, byName + entering("*.dbf") + "type *\nkey Enter"),
              "C:\\DATI\\A.DBF;C:\\DATI\\B.DBF");
}

TEST_F(Chooser, EveryModeHasAWayOut) {
    using enum ModoScelta;
    EXPECT_EQ(choose(Filtro::Tutti, ConMenu, "key Enter Enter Esc Enter Esc Down Enter Esc Esc"), "");
    EXPECT_EQ(choose(Filtro::Tutti, ConRicezione, "key Enter Esc"), "");
    EXPECT_EQ(choose(Filtro::Tutti, ConRicezione, "key Up Enter"), "") << "nothing was received";
    EXPECT_EQ(choose(Filtro::Tutti, Guidata, "key Enter Esc Esc"), "");
    // The script is empty: with no program to show, the chooser has to return without waiting for
    // a key.
    EXPECT_EQ(choose(Filtro::Programmi, ElencoCompleto, ""), "") << "a folder without programs";
    EXPECT_EQ(choose(Filtro::Programmi, ElencoCompleto, "key Esc", "A:\\"), "") << "no diskette";
    EXPECT_EQ(choose(Filtro::Programmi, ElencoCompleto, "key Enter", "C:\\DATI\\SUB\\"),
              "C:\\DATI\\SUB\\X.EXE");
}

TEST_F(Chooser, ATypedPathIsCompletedForItsKind) {
    // The relative names in the rows below are completed from this current folder.
    machine::drives::changeFolder("C:\\DATI");
    // This is the name added when a folder is typed where a data file is wanted, as the seventh
    // row expects.
    NomeFiltro = "DATI.DAT";
    // The third row needs an empty drive A:, so it must come before the fourth, which inserts a
    // diskette. For databases the extension becomes DBF, whatever was typed. The last row has a
    // dot in its folder, which must not be taken for the start of an extension.
    const std::tuple<Filtro, std::string, const char*> cases[] = {
        {Filtro::Tutti, entering("sub\\n.txt"), "C:\\DATI\\SUB\\N.TXT"},
        {Filtro::Tutti, entering("Q:\\X") + entering("X"), "C:\\DATI\\X"},
        {Filtro::Tutti, entering("A:\\X") + "key Esc\n" + entering("Y"), "C:\\DATI\\Y"},
        {Filtro::Tutti, entering("A:X") + "insert A=" + pc.hostFolder() + "/DATI\nkey Enter", "A:\\X"},
        {Filtro::Tutti, entering("*.TXT") + "key Enter", "C:\\DATI\\NOTE.TXT"},
        {Filtro::Cartella, entering("c:\\dos"), "C:\\DOS\\"},
        {Filtro::FileDati, entering("C:\\DATI"), "C:\\DATI\\DATI.DAT"},
        {Filtro::Archivi, "key Enter Up Enter", "C:\\DATI\\B.DBF"},
        {Filtro::Archivi, entering("LETTERE.TXT") + "key Enter", "C:\\DATI\\LETTERE.DBF"},
        {Filtro::Archivi, entering("C:\\DATI.OLD\\CLIENTI"), "C:\\DATI.OLD\\CLIENTI.DBF"}};
    for (const auto& [kind, keys, path] : cases) EXPECT_EQ(choose(kind, ModoScelta::Diretta, keys), path);
}

TEST_F(Chooser, ANewFileGetsItsFoldersAndNeverOverwrites) {
    // The missing folder is created on the way, so that the caller can write the file at the path
    // it receives.
    EXPECT_EQ(create(Filtro::Tutti, "LETTERE\\MARZO.TXT"), "C:\\DATI\\LETTERE\\MARZO.TXT");
    EXPECT_TRUE(pc.exists("C:\\DATI\\LETTERE"));
    EXPECT_EQ(create(Filtro::Archivi, "V.OLD\\NUOVO.TXT"), "C:\\DATI\\V.OLD\\NUOVO.DBF");
    // A file cannot serve as a folder, so no path comes back.
    EXPECT_EQ(create(Filtro::Tutti, "NOTE.TXT\\X", "key Esc"), "");

    // The second item of the menu for an existing name gives the old file another name. A.DBF is
    // taken, so this fails and NOTE.TXT stays, which the next call relies on.
    EXPECT_EQ(create(Filtro::Tutti, "NOTE.TXT", "key Down Enter\n" + entering("A.DBF") + "key Esc Esc"), "");
    EXPECT_THAT(heard(), HasSubstr("Operazione non possìbile"));
    EXPECT_EQ(create(Filtro::Tutti, "NOTE.TXT", "key Down Enter\n" + entering("NOTE.OLD")),
              "C:\\DATI\\NOTE.TXT");
    EXPECT_TRUE(pc.exists("C:\\DATI\\NOTE.OLD"));
    // The third item deletes the old file. The path is returned although nothing exists there any
    // more, ready for the new content.
    EXPECT_EQ(create(Filtro::Tutti, "NOTE.OLD", "key Down Down Enter"), "C:\\DATI\\NOTE.OLD");
    EXPECT_FALSE(pc.exists("C:\\DATI\\NOTE.OLD"));
}

// Keys typed after the name were meant for the new file: none of them may delete the one that exists.
TEST_F(Chooser, KeysTypedAheadOfAnExistingNameChooseNothingForIt) {
    // At pace 0 the keys arrive without a pause, so "Caso" and its Enter are already waiting when
    // the menu for the existing name opens. The "C" could pick an item by its initial and the
    // Enter confirm it. The last Enter is sent separately and takes the first item, which keeps
    // the file.
    EXPECT_EQ(choose(Filtro::Tutti, ModoScelta::DallaCartella,
                     "type c\nkey Enter Ctrl+Y\npace 0 NOTE.TXT{Enter}Caso{Enter}\nkey Enter"),
              "C:\\DATI\\NOTE.TXT");
    EXPECT_TRUE(pc.exists("C:\\DATI\\NOTE.TXT"));
}
