// The entry codes, the main loop, and the operations that do not copy.
#include "tests/manager/fixture.h"

namespace {

using Operations = Manager;
using namespace CodiceGestioneFile;
using testing::ElementsAre;

// Program names are appended straight to this prefix, so it has to end with a backslash.
const std::string suiteProgram = "C:\\NAVRO\\PROG\\";

// A script line for a double that answers as a child of the suite does.
std::string answering(int code, int secondCode) {
    // The double writes eight lines: the two codes, the chain and five more. For (100, 0) they
    // begin " 100 ", " 0 ", "NAVROMEN,". The path is relative, which works because record()
    // changes to the root of C: before the script runs. The redirection replaces what the manager
    // wrote there, so a double that has to show its request must copy it first.
    return "printf ' " + Cifre(code) + " \\r\\n " + Cifre(secondCode) +
           " \\r\\nNAVROMEN,\\r\\n\\r\\n\\r\\n 0 \\r\\n\\r\\n 0 \\r\\n' > NAVRO/DATI/VARIAB.DAT\n";
}

// The first letters of the items of the menu on the last screen.
std::string offered(const support::Run& run) {
    // The result follows the order of the list below, not that of the menu: a menu with
    // "Comprimere" above "Copiare" still gives "Cop Com". The expectations therefore say which
    // items are present, not where they stand.
    std::string letters;
    for (const std::string item :
         {"Consultare", "Decomprimere tutto", "Copiare", "Comprimere", "Proteggere", "Togliere", "Leggere",
          "Ascoltare", "Eseguire", "Aprire", "Trasmettere", "Elencare", "Modificare"})
        if (std::ranges::any_of(run.transcript, [&](auto& line) {
                // All "screen" lines of the transcript are searched, so a run examined this way
                // should ask for a single screen, at its end. An earlier one would add its own
                // items to the result.
                return line.starts_with("screen") && Contiene(line, item);
            }))
            letters += (letters.empty() ? "" : " ") + Sinistra(item, 3);
    return letters;
}

TEST_F(Operations, TheMenuOffersWhatSuitsTheSelection) {
    // The text "MZ" is padded to 60 bytes, where a DOS header keeps the offset of the newer
    // header. That offset is 64, the length of this string, so the "PE" or "NE" appended below
    // lies exactly where it points. NOT.EXE has the two letters and no header, and is expected to
    // be offered for reading and not for running.
    const std::string dos = AllineaSinistra("MZ", 60) + Byte32(64);
    plant(d, {{"A.TXT", ""},
              {"B.BAT", ""},
              {"DOS.EXE", dos + "PE"},
              {"WIN.EXE", dos + "NE"},
              {"NOT.EXE", "MZ"},
              {"A.ZIP", ""},
              {"B.ZIP", ""},
              {"A.WAV", ""},
              {"A.MID", ""},
              {"BACKUP.001", "b"},
              {"CONTROL.001", "c"}});
    // B.BAT is the one protected file, so its row expects Tog where the other single files have
    // Pro. The row with several files expects both.
    protect(d + "/B.BAT");
    // This replaces the table that the constructor wrote. With PLANY.EXE listed, A.WAV is offered
    // for listening, while A.MID is announced as a sound file too but gets no such item.
    listPrograms({"PLANY.EXE"});
    // A row reaches its menu either by keys, with the ordinary entry code, or by an entry code
    // alone. The rows with empty keys check what the program offers before the user has touched
    // anything.
    const struct {
        Keys keys;
        std::string kind, items;
        support::Session::Entry entry{.code = Normale};
    } cases[] = {
        {open("D:\\A.TXT") + "key Shift+F5\n", "totali selezionati", "Cop Com Pro Leg Apr Tra Mod"},
        {open("D:\\B.BAT"), "bèch", "Cop Com Tog Leg Ese Apr Tra Mod"},
        {open("D:\\DOS.EXE"), "eseguìbile:", "Cop Com Pro Ese Apr Tra Mod"},
        {open("D:\\WIN.EXE"), "solo con Wìndows", "Cop Com Pro Apr Tra Mod"},
        {open("D:\\NOT.EXE"), "", "Cop Com Pro Leg Apr Tra Mod"},
        {open("D:\\A.ZIP"), "compresso", "Con Dec Cop Pro Apr Tra Mod"},
        {open("D:\\A.WAV"), "sonòro", "Cop Com Pro Asc Apr Tra Mod"},
        {open("D:\\A.MID"), "sonòro", "Cop Com Pro Apr Tra Mod"},
        {open("D:\\BACKUP.001"), "beck ap", "Con Dec Cop Pro Apr Tra Mod"},
        {selectAll("D:\\*.ZIP"), "comprèssi", "Dec Cop Com Pro Tog Tra Ele Mod"},
        {"", "", "Cop Com Pro Tra", {.code = SuFileDato, .text = "d:\\a.txt", .chain = "TALPIERO,"}},
        {"", "Nessùn", "Mod", {.code = Scaricati}},
        {open("D:\\A.ZIP"), "", "Con Tra Mod", {.code = FileDaTrasmettere}},
    };
    for (const auto& [keys, kind, items, entry] : cases) {
        // The screen is asked for after the last key, so it shows the menu that the row is about.
        // The local variable hides the method of the same name, hence the explicit this.
        const auto run = this->run(keys + "screen\n", entry);
        EXPECT_SAID(run, kind);
        EXPECT_EQ(offered(run), items) << run;
    }
}

TEST_F(Operations, TypedPathsAndNamesLeadToTheirFiles) {
    plant(d, {{"DOC/A.TXT", "a"}, {"DOC/B.TXT", "b"}, {"DOC/SUB/C.TXT", "c"}, {"KEEP/K.TXT", "k"}});
    const Keys erase = files::erase + yes;
    // Each wrong path is followed by a second one, typed into the field that is still open. The
    // first good one mixes lower case with a "." step; "sub\c.txt" is then taken from DOC, the
    // folder reached before. The last deletion acts on A.TXT and B.TXT, the two files directly in
    // DOC.
    const auto run = this->run(open("D:\\NO.TXT") + typing("d:\\.\\doc") + item('i') + typing("NO\\C.TXT") +
                               typing("sub\\c.txt") + erase + open("D:\\DOC") + enter + erase + escape);
    EXPECT_SAID(run, "non esìste", "non esìste", "cancellato.", "Selezionàti 2", "cancellati.");
    EXPECT_EQ(run.status, support::Run::userLeft);
    // SUB has lost its only file but must remain as an empty folder, since files were deleted and
    // not folders.
    EXPECT_EQ(treeOf(d), (Tree{{"DOC/SUB/", ""}, {"KEEP/K.TXT", "k"}}));
    EXPECT_EQ(handedOver(), "5 0");
}

TEST_F(Operations, CollectiveRenaming) {
    plant(c("DOC"), {{"A.TXT", "aaa"}, {"B.TXT", "bbbbb"}, {"B.BAK", "old"}});
    // The two files hold 3 and 5 bytes, hence the total of 8. A plain name cannot serve for two
    // files and is refused; the pattern keeps each name and changes the extension. A.BAK is free,
    // so the single yes belongs to B.BAK, whose "old" gives way to "bbbbb".
    const auto run = this->run(selectAll("C:\\DOC\\*.TXT") + "key Shift+F5\n" + files::rename +
                               typing("X.TXT") + files::rename + typing("*.BAK") + yes);
    EXPECT_SAID(run, "Selezionàti 2", "selezionati: 8", "sono più di uno",
                "è già esistente. Sovrascrìverlo?");
    EXPECT_EQ(treeOf(c("DOC")), (Tree{{"A.BAK", "aaa"}, {"B.BAK", "bbbbb"}}));
}

TEST_F(Operations, RenamingStopsAtWhatIsInTheWay) {
    const Tree tree{{"A", "a"}, {"B", "b"}, {"SUB/", ""}};
    plant(d, tree);
    // The host would let a rename replace a read-only file, because the rights of the folder
    // decide there. The refusal has to come from the manager itself.
    protect(d + "/B");
    // Three attempts: B with a refusal to overwrite, B with consent, and the name of an existing
    // folder. None may change the tree, and A must still be selected afterwards.
    const auto run = this->run(open("D:\\A") + files::rename + typing("B") + no + files::rename +
                               typing("B") + yes + files::rename + typing("SUB"));
    EXPECT_SAID(run, "non può essere sovrascritto", "Operazione non possìbile.", "Selezionato il");
    EXPECT_EQ(treeOf(d), tree);
}

TEST_F(Operations, AProtectedFileThatStaysIsNotCalledDeleted) {
    plant(d, {{"A", "a"}, {"B", "b"}});
    // Both files are selected when the deletion starts. The yes confirms it and the no spares the
    // protected A, so B alone goes. Then A loses its protection and is spared once more, this time
    // by a no to the ordinary question.
    const auto run = this->run(open("D:\\A") + item('p') + selectAll("D:\\?") + files::erase + yes + no +
                               item('t') + open("D:\\A") + files::erase + no);
    EXPECT_SAID(run, "Protezione applicata.", "Cancellàrlo ugualménte?", "Selezionato il",
                "Protezione eliminata");
    // The stem without its last vowel covers the singular and the plural, masculine and feminine.
    // It must be absent although B was deleted, because one of the selected files stayed.
    EXPECT_NOT_SAID(run, "cancellat");
    EXPECT_EQ(treeOf(d), (Tree{{"A", "a"}}));
}

TEST_F(Operations, DeletingFoldersAndAWholeDisk) {
    plant(d, {{"A/X", "x"}, {"B/SUB/Y", "y"}, {"C/Z", "z"}, {"F", "f"}});
    // The keys mark the first two folders, A and B. C and the file F are there to show that
    // nothing else goes.
    const auto some = run(open("D:\\") + item('c') + "key Space Down Space Enter\n" + folders::erase + yes);
    EXPECT_SAID(some, "Selezionate 2 sottocartèlle", "Sottocartèlle cancellate.");
    EXPECT_EQ(treeOf(d), (Tree{{"C/Z", "z"}, {"F", "f"}}));

    // Deleting the root of a hard disk takes two answers. The first yes is not enough, and the no
    // to the second question must leave both C/Z and F.
    const auto refused = run(folders::erase + yes + no, {.code = RadiceUnita, .text = "d"});
    EXPECT_SAID(refused, "Selezionato il disco: D", "l'intero disco rigido D");
    EXPECT_EQ(treeOf(d).size(), 2u);
    run(escape, {.code = RadiceUnita, .text = "D"});
    EXPECT_EQ(handedOver(), "1 0 D");
    run(folders::erase + yes + yes, {.code = RadiceUnita, .text = "D"});
    EXPECT_EQ(handedOver(), "0 0 D");
    // An empty tree differs from the "(none)" that treeOf() gives for a missing folder. The disk
    // must be emptied while its own root folder remains.
    EXPECT_EQ(treeOf(d), Tree{});
}

// An Esc that silences what the deletion says of itself stops the deletion too, and leaves no Esc behind.
TEST_F(Operations, EscThatSilencesTheDeletionStopsIt) {
    Tree planted{{"B/X", "x"}, {"C/Z", "z"}};
    // Forty files in the first folder give the deletion enough to do for an Esc to arrive before
    // it is over.
    for (int n = 1; n <= 40; ++n) planted["A/F" + Cifre(n)] = "f";
    // The two rounds silence different speech: the announcement that F1 calls for, and the line
    // that F2 gives about the interruption. In both, the Esc must count as a stop as well.
    for (const std::string spoken :
         {"now F1\nuntil Cancellazione in corso\n", "now F2\nuntil interruzione cancellazione\n"}) {
        plant(d, planted);
        const auto run = this->run(open("D:\\") + item('c') + "key Space Down Space Enter\n" +
                                   folders::erase + yes + spoken + "now Esc\n");
        EXPECT_SAID(run, "Cancellazione interrotta", "Selezionate 2 sottocartèlle");
        // The script ends without leaving the program. Had the Esc remained among the waiting
        // keys, the menu after the deletion would have received it too.
        EXPECT_EQ(run.status, support::Run::scriptRanOut) << run;
        EXPECT_EQ(treeOf(d), planted) << run;
    }
}

// A link goes with its folder, and what it names stays as it was.
TEST_F(Operations, AFolderGoesWithTheLinksInside) {
    // This folder lies outside D:, so a deletion that followed a link instead of removing it would
    // show up as a loss here.
    const std::string outside = session.newFolder();
    plant(outside, {{"KEEP/K", "k"}, {"F", "f"}});
    plant(d, {{"LAV/A", "a"}, {"LAV/B", "b"}, {"LAV/SUB/", ""}, {"ALTRO/C", "c"}});
    // Four kinds of link are tried: to a folder, to a file by full path, to a file by relative
    // path, and to nothing. The last has no target to ask about, so it must be removed without
    // looking through it.
    std::filesystem::create_directory_symlink(outside + "/KEEP", d + "/LAV/SUB/LINK");
    std::filesystem::create_symlink(outside + "/F", d + "/LAV/FILE");
    std::filesystem::create_symlink("../ALTRO/C", d + "/LAV/NEAR");
    std::filesystem::create_symlink("NOWHERE", d + "/LAV/SUB/DANGLES");
    // ALTRO comes before LAV, so one Down reaches the folder to delete. It is entered first and
    // deleted from inside, which is why the program must end up in the root.
    const auto run = this->run(open("D:\\") + item('c') + "key Down Enter\n" + item('e') + yes);
    EXPECT_SAID(run, "Confermi di volérla eliminare?", "disco: D, radice.");
    EXPECT_NOT_SAID(run, "Operazione non possìbile");
    EXPECT_EQ(treeOf(d), (Tree{{"ALTRO/C", "c"}}));
    EXPECT_EQ(treeOf(outside), (Tree{{"KEEP/K", "k"}, {"F", "f"}}));

    // A folder that holds nothing but a link looks empty, and goes as an empty one does.
    std::filesystem::create_directory(d + "/SOLO");
    std::filesystem::create_directory_symlink(outside + "/KEEP", d + "/SOLO/LINK");
    // No yes follows here: an empty folder goes without a question. The link inside must not stop
    // that, nor may its target be counted as content.
    const auto alone = this->run(open("D:\\SOLO\\") + item('e'));
    EXPECT_SAID(alone, "Non contiène nulla", "disco: D, radice.");
    EXPECT_NOT_SAID(alone, "Operazione non possìbile");
    EXPECT_EQ(treeOf(d), (Tree{{"ALTRO/C", "c"}}));
    EXPECT_EQ(treeOf(outside), (Tree{{"KEEP/K", "k"}, {"F", "f"}}));
}

TEST_F(Operations, TheScannerThatCannotReadTheDiskSaysSo) {
    listPrograms({"SCAN.EXE"});
    // The double is listed and present, so it is found and started; its exit code alone tells the
    // manager that the scan failed. The result must not be reported as a scan that found nothing.
    record("C:\\DOS\\SCAN.EXE", "exit 16");
    const auto run = this->run(open("D:\\") + "key Ctrl+V\n");
    EXPECT_SAID(
        run,
        "Il controllo antivìrus non è stato eseguito. Il programma antivìrus non è riuscito a lèggere "
        "il disco: D.");
    EXPECT_NOT_SAID(run, "non risulta presente");
    EXPECT_THAT(calls(), ElementsAre("D:"));
}

TEST_F(Operations, TheCallerLearnsOnlyWhatReallyHappenedToItsFile) {
    // The doubles must exist because the manager starts one of them when it leaves. They write no
    // answer, so the state file still holds what the manager handed over.
    for (const std::string program : {"LUXTORRA", "TALPIERO", "ARCHIVI"})
        record(suiteProgram + program + ".EXE");
    // The second code tells the outcome: 33 for a copy, 34 for a move or a new name, 35 for a
    // deletion, with 30 as first code when nothing happened. The first code otherwise depends on
    // the caller, 3 for TALPIERO and 4 for ARCHIVI. The order of the rows matters, since they
    // share D:. The third leaves A.TXT there, so the fourth finds it in the way, and its two Esc
    // leave the original in place.
    const struct {
        Keys keys;
        std::string caller, next, handedOver;
    } cases[] = {
        {escape, "TALPIERO", "TALPIERO", "30 0 C:\\DOC\\A.TXT"},
        {files::copy + rootOf('d') + item('c', 2) + typing("*.BAK"), "TALPIERO", "LUXTORRA",
         "3 33 D:\\A.BAK"},
        {files::move + toRoot('d'), "ARCHIVI", "LUXTORRA", "4 34 D:\\A.TXT"},
        {files::move + toRoot('d') + escape + escape, "ARCHIVI", "ARCHIVI", "30 0 C:\\DOC\\A.TXT"},
        {files::rename + typing("B.TXT"), "TALPIERO", "LUXTORRA", "3 34 C:\\DOC\\B.TXT"},
        {files::erase + yes, "TALPIERO", "LUXTORRA", "3 35 C:\\DOC\\A.TXT"},
    };
    for (const auto& [keys, caller, next, expected] : cases) {
        // The rows move, rename or delete this file, so each needs a fresh one.
        session.writeFile("C:\\DOC\\A.TXT", "a");
        const auto run =
            this->run(keys, {"", SuFileDato, CodiceCaricatore::Cancellato, "C:\\DOC\\A.TXT", caller + ","});
        EXPECT_EQ(run.programs().back(), next) << run;
        EXPECT_EQ(handedOver(), expected) << run;
    }
}

TEST_F(Operations, DownloadedFilesAreOfferedForMoving) {
    plant(c("NAVRO\\DOWNLOAD"), {{"A", "a"}, {"B", "b"}});
    // The first Enter accepts the item that the program proposes for the downloads, and the move
    // then asks for its destination. Both files go without having been selected by hand.
    EXPECT_EQ(run(enter + toRoot('d'), {.code = Scaricati}).status, support::Run::userLeft);
    EXPECT_EQ(treeOf(d), (Tree{{"A", "a"}, {"B", "b"}}));
}

TEST_F(Operations, TheSelectionSurvivesAVisitToTheReaderThatAddsAFile) {
    plant(c("DOC"), {{"B.TXT", "b"}, {"C.DBF", "c"}, {"DD.TXT", "d"}});
    // The copy to GIVEN comes first, because the answer overwrites VARIAB.DAT. The last line names
    // the manager as the next program, so that it is started again after the reader.
    record(suiteProgram + "TALPIERO.EXE", "cp NAVRO/DATI/VARIAB.DAT GIVEN; echo a > DOC/A.TXT\n" +
                                              answering(100, 0) +
                                              "echo 'SET NAVROPROG=ZELDOMAR' > NAVRO/DOPONAVR.BAT");
    // The pattern takes names of one letter: B.TXT and C.DBF, not DD.TXT. On return A.TXT stands
    // before them and fits the pattern too. A selection kept by position, or made again from the
    // pattern, would delete the new file.
    const auto run =
        this->run(selectAll("C:\\DOC\\?.*") + item('s', 2) + files::erase + yes + escape + escape);
    EXPECT_EQ(treeOf(c("DOC")), (Tree{{"A.TXT", "a\n"}, {"DD.TXT", "d"}})) << run;
    EXPECT_EQ(handedOver(), "5 0");

    // The chain puts the manager before NAVROMEN, so the reader comes back here first. The path is
    // that of the first selected file.
    EXPECT_TRUE(
        session.readFile("C:\\GIVEN").starts_with(" 3 \r\n 0 \r\nZELDOMAR,NAVROMEN,\r\nC:\\DOC\\B.TXT\r\n"));
    const Texts list = RigheDelTesto(session.readFile("C:\\NAVRO\\TEMP\\TALPVAR.TMP"));
    // This has to stop the test on failure, since the lines below index into the list.
    ASSERT_EQ(list.size(), 11u);
    EXPECT_EQ(list[0], "\5" + Byte16(1) + Byte16(2));
    EXPECT_EQ(list[6], "C:\\DOC\\C.DBF");
    EXPECT_EQ(NormalizzaSpazi(list[9]), "101 0 3 0 0 0 0 0 0 0");
}

TEST_F(Operations, AResumptionWithNothingSavedIsAnOrdinaryStart) {
    EXPECT_SAID(run(escape, {.code = RipresaDaArchivi}), "Scèlta guidàta");
    EXPECT_EQ(handedOver(), "5 0");
}

TEST_F(Operations, EachSideKeepsItsSelectionUntilItsListIsReadAgain) {
    plant(c("DOC"), {{"A", "a"}, {"B", "b"}});
    plant(d, {{"X", "x"}, {"Y", "y"}});
    const Keys bothSelected = open("C:\\DOC\\A") + "key Tab\n" + open("D:\\X") + "key Tab\n";
    // After the last Tab the first side is active, with A selected. Choosing D: as destination
    // reads the list of the other side again, so its X is no longer selected. The final keys are
    // those that delete selected files; with nothing selected they must not lead to a request for
    // confirmation.
    const auto run =
        this->run(bothSelected + files::copy + rootOf('d') + escape + "key Tab\n" + item('c', 2));
    EXPECT_SAID(run, "Selezionato il", "Selezionato il", "Selezionato il", "Selezionato il",
                "Scèlta dirètta");
    EXPECT_NOT_SAID(run, "Confermi");
}

TEST_F(Operations, OtherProgramsAreStartedWithTheirOwnCodes) {
    // SCARMELO is started by two items, and the second code, 1 or 2, is what tells them apart.
    const struct {
        Keys keys;
        std::string program, handedOver;
    } cases[] = {{item('d'), "SCARMELO", "500 1"},
                 {item('f'), "SCARMELO", "500 2"},
                 {item('r') + enter, "TERMINAL", "500 0"},
                 {item('c'), "QUIRDA", "5 0"}};
    for (const auto& [keys, program, expected] : cases) {
        record(suiteProgram + program + ".EXE");
        EXPECT_EQ(run(keys, {.code = CodiceTerminale::Ricezione}).programs().back(), program);
        EXPECT_EQ(handedOver(), expected);
    }
}

TEST_F(Operations, RunningAndOpeningFiles) {
    plant(c("DOC"), {{"GO.BAT", "x"}, {"A.WAV", "x"}, {"A.BAS", "x"}});
    // The third argument is 7 just when the user typed 7 after the program name. The other calls
    // end with success, so the error message can come from that one run alone.
    record("C:\\NAVRO\\EXEC.COM", "[ \"$3\" != 7 ] || exit 7");
    record("C:\\DOS\\PLANY.EXE");
    listPrograms({"PLANY.EXE"});
    // For A.WAV the first item with "a" plays the file and the second opens it with a typed
    // program. A.BAS has no item for listening, so there the first one opens it, and Enter accepts
    // the proposed command.
    const auto run = this->run(open("C:\\DOC\\GO.BAT") + item('e') + open("C:\\DOC\\GO.BAT") + item('e', 2) +
                               typing("7") + open("C:\\DOC\\A.WAV") + item('a') + open("C:\\DOC\\A.WAV") +
                               item('a', 2) + typing("ED") + open("C:\\DOC\\A.BAS") + item('a') + enter);
    EXPECT_SAID(run, "Programma eseguito.", "codice di errore: 7");
    EXPECT_THAT(calls(), ElementsAre("@C:\\PARLA.BAT GO.BAT", "@C:\\PARLA.BAT GO.BAT 7", "C:\\DOC\\A.WAV",
                                     "@C:\\PARLA.BAT ED C:\\DOC\\A.WAV",
                                     "@C:\\PARLA.BAT C:\\QB45\\QB C:\\DOC\\A.BAS"));
}

TEST_F(Operations, SeveralSoundFilesArePlayedByTheCommandsProgram) {
    plant(d, {{"A.WAV", "x"}, {"B.WAV", "x"}});
    record("C:\\DOS\\PLANY.EXE");
    listPrograms({"PLANY.EXE"});
    const auto run = this->run(selectAll("D:\\*.WAV") + item('a'));
    // The player gets one file per call, in the order of the list.
    EXPECT_THAT(calls(), ElementsAre("D:\\A.WAV", "D:\\B.WAV")) << run;
}

TEST_F(Operations, ReceptionAsksBeforeItChangesAFile) {
    plant(d, {{"OLD.TXT", "old"}});
    // The first four lines of the request are saved before the answer replaces them. They follow
    // the line of arguments that record() writes, which is empty here.
    record(suiteProgram + "DIRMOLA.EXE", "head -4 NAVRO/DATI/VARIAB.DAT >> CALLS\n" + answering(504, 0));
    // OLD.TXT is named twice. Esc at the first warning goes back to the choice of a file; the
    // second time another item and a yes accept it. The double is expected to have been called
    // once, so nothing starts before the decision.
    const auto run = this->run(item('r') + item('a') + open("D:\\OLD.TXT") + escape + open("D:\\OLD.TXT") +
                               item('a', 2) + yes);
    EXPECT_SAID(run, "è già esistente", "Scègliere il", "ricevuto?", "Selezionato il");
    EXPECT_THAT(calls(), ElementsAre("", " 504 ", " 2 ", "SWAP,NAVROMEN,", "D:\\OLD.TXT"));
}

TEST_F(Operations, TransmissionPacksLargeFilesOnRequest) {
    plant(d, {{"A.TXT", std::string(30'000, 'a')},
              {"B.TXT", std::string(30'000, 'b')},
              {"C.ZIP", std::string(30'000, 'c')}});
    session.writeFile("C:\\TMP\\P.ZIP", "the user's");
    // The archive is listed while the double runs, because it is gone once the manager has
    // finished. The added carriage return makes its names lines like the others in CALLS.
    record(suiteProgram + "TERMINAL.EXE",
           "case $1 in *P.ZIP) unzip -Z1 TMP/P.ZIP | sed 's/$/\\r/' >> CALLS;; esac");
    // With several files selected, the first item with "t" takes protection away and the second
    // transmits. The entry for transmission at the end of this test offers just the latter, hence
    // its item('t').
    const Keys send = item('t', 2);
    const auto run =
        this->run(selectAll("D:\\*.TXT") + send + yes + typing("P.ZIP") + selectAll("D:\\?.*") + send + no +
                  open("D:\\?.*") + "key Down Space Down Space Enter\n" + send + escape);
    // Three transmissions follow one another: the packed pair with its two names, the whole disk
    // as a pattern since all its files are selected, and two marked files by name. The user's own
    // P.ZIP has the name typed for the archive and must come through with its content.
    EXPECT_THAT(calls(), ElementsAre("C:\\TMP\\P.ZIP", "A.TXT", "B.TXT", "D:\\*.*", "D:\\B.TXT D:\\C.ZIP"))
        << run;
    EXPECT_EQ(treeOf(c("TMP")), (Tree{{"P.ZIP", "the user's"}}));

    session.remove("C:\\CALLS");
    // This double keeps no record of its calls, so the empty list below means that TERMINAL was
    // not started after the failed packing.
    session.writeProgram("C:\\DOS\\PKZIP.EXE", "exit 14");
    EXPECT_SAID(this->run(selectAll("D:\\*.TXT") + send + yes + typing("P.ZIP")), "non ha abbastanza spazio");
    EXPECT_THAT(calls(), ElementsAre());

    this->run(selectAll("D:\\*.TXT") + item('t'), {.code = FileDaTrasmettere, .text = "sz"});
    // The text received at the entry stays in front, and the selected paths are added to it.
    EXPECT_EQ(handedOver(), "503 0 sz D:\\A.TXT D:\\B.TXT");
}

TEST_F(Operations, LeavingEverythingFromInsideACopyEndsTheProgram) {
    plant(c("SRC"), {{"A", "A"}, {"B", "B"}});
    plant(d, {{"A", "a"}});
    // The A already on D: interrupts the move with a question, and Shift+Esc is given there.
    // Neither file may arrive, and B must not be carried on with after the user has left.
    const auto run = this->run(selectAll("C:\\SRC\\?") + files::move + toRoot('d') + "key Shift+Esc\n");
    EXPECT_EQ(run.status, support::Run::userLeft) << run;
    EXPECT_EQ(treeOf(d), (Tree{{"A", "a"}}));
}

// The user may protect every file of the suite's data folder; the state that a program hands to the next is
// the suite's own all the same.
TEST_F(Operations, ProtectedDataFilesStillLetTheUserChangeProgram) {
    // The selection includes VARIAB.DAT, the file through which the next program gets its state.
    // Leaving has to write it in spite of the protection just applied.
    const auto run = this->run(selectAll("C:\\NAVRO\\DATI\\*.*") + item('p') + "key Shift+Esc\n");
    EXPECT_EQ(run.status, support::Run::userLeft) << run;
    EXPECT_NOT_SAID(run, "cambiare programma");
    EXPECT_EQ(run.programs().back(), "NAVROMEN") << run;
    struct stat status {};
    stat(c("NAVRO/DATI/CONFIG.DAT").c_str(), &status);
    // CONFIG.DAT is not needed for the change of program, so it shows that the protection was not
    // lifted from the whole folder.
    EXPECT_FALSE(status.st_mode & S_IWUSR) << "the user's protection is in place";
}

}  // namespace
