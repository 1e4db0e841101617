// Copying and moving: whatever goes wrong, every file is whole somewhere, and what is said is what happened.
#include "tests/manager/fixture.h"

namespace {

namespace fs = std::filesystem;
using Copying = Manager;

// Answers to the question about a file already there. Some letters begin two items, so other tests
// reach the second with item('s', 2) or item('a', 2).
const Keys skip = item('n'), overwrite = item('s'), updateAll = item('a'), join = item('u');
// Equal lengths and different digits: a disk of 1500 bytes takes exactly one of them, and a file
// with the wrong contents is noticed.
const std::string k1(1000, '1'), k2(1000, '2'), k3(1000, '3');

// The item for the whole folder shifts with the contents: it is the first with T for a folder of
// one file, the second when there is also a subfolder, and the third with several files and a
// subfolder.
Keys wholeFolder(const std::string& path, int itemsWithT) {
    return open(path) + item('t', itemsWithT);
}

TEST_F(Copying, ATreeTravelsWithDatesLongNamesAndEmptyFolders) {
    // Names longer than eight and three, an empty folder and an empty file are the things easily
    // lost on the way.
    const Tree tree{
        {"Una lettera lunga.text", "a"}, {"Vecchie carte/b.txt", "b"}, {"vuota/", ""}, {"ZERO", ""}};
    plant(c("SRC"), tree);
    setTime(c("SRC") + "/Vecchie carte/b.txt", longAgo);
    const auto run = this->run(wholeFolder("C:\\SRC", 3) + folders::copy + toRoot('d'));
    EXPECT_SAID(run, "Selezionata la sottocartèlla", "Còpia terminata.");
    EXPECT_EQ(treeOf(d + "/SRC"), tree);
    EXPECT_EQ(treeOf(c("SRC")), tree);
    EXPECT_EQ(timeOf(d + "/SRC/Vecchie carte/b.txt"), longAgo);
}

TEST_F(Copying, AMovedTreeLeavesWhatWasSkippedAndNeverEntersItself) {
    plant(c("SRC"), {{"A.TXT", "mine"}, {"B.TXT", "b"}, {"SUB/C.TXT", "c"}});
    plant(d, {{"SRC/A.TXT", "theirs"}});
    // The first destination is SRC\SUB, inside the tree being moved, and is refused. The second is
    // D, where A.TXT is already present and gets skipped.
    const auto run = this->run(wholeFolder("C:\\SRC", 3) + folders::move + rootOf('c') + "key Down Enter\n" +
                               item('s') + "key Down Enter\n" + enter + folders::move + toRoot('d') + skip);
    EXPECT_SAID(run, "su sé stessa", "è già esistènte", "Spostamento terminato.");
    // SRC survives only because of the skipped file. SUB, emptied by the move, is gone.
    EXPECT_EQ(treeOf(c("SRC")), (Tree{{"A.TXT", "mine"}}));
    EXPECT_EQ(treeOf(d), (Tree{{"SRC/A.TXT", "theirs"}, {"SRC/B.TXT", "b"}, {"SRC/SUB/C.TXT", "c"}}));
}

TEST_F(Copying, ATreeIsNotCopiedWithoutEndThroughAnotherDriveLetter) {
    plant(c("SRC"), {{"A.TXT", "a"}, {"SUB/", ""}});
    // D is the host folder of SRC\SUB, so the destination lies inside the source although the
    // drive letters differ.
    const auto run = session.enter({"ZELDOMAR"}, wholeFolder("C:\\SRC", 2) + folders::copy + toRoot('d'),
                                   {"--drive", "D=" + c("SRC\\SUB")});
    // The copied SUB is empty, as it was before the copy began. Descending into the fresh SRC
    // would never end.
    EXPECT_EQ(treeOf(c("SRC")), (Tree{{"A.TXT", "a"}, {"SUB/SRC/A.TXT", "a"}, {"SUB/SRC/SUB/", ""}})) << run;
}

TEST_F(Copying, AMoveKeepsAFolderThatHoldsWhatCannotBeListed) {
    plant(c("SRC"), {{"A.TXT", "a"}});
    // A pipe is neither a file nor a folder, so the program cannot list it. Removing the folder as
    // if it were empty would destroy it.
    mkfifo((c("SRC") + "/pipe").c_str(), 0600);
    const auto run = this->run(wholeFolder("C:\\SRC", 1) + folders::move + toRoot('d'));
    EXPECT_SAID(run, "che non si pòssono spostàre");
    EXPECT_TRUE(fs::is_fifo(c("SRC") + "/pipe"));
    EXPECT_EQ(treeOf(d), (Tree{{"SRC/A.TXT", "a"}}));
}

TEST_F(Copying, AFlatMoveIntoTheSelectedFolderKeepsItsOwnFiles) {
    plant(d, {{"SRC/A.TXT", "a"}, {"SRC/SUB/B.TXT", "b"}});
    const auto run =
        this->run(wholeFolder("D:\\SRC", 2) + folders::moveFlat + rootOf('d') + "key Down Enter Enter\n");
    EXPECT_SAID(run, "Spostamento terminato.");
    // A.TXT is already in its destination and must be neither asked about nor lost. Only B.TXT
    // moves up, and the emptied SUB goes.
    EXPECT_EQ(treeOf(d), (Tree{{"SRC/A.TXT", "a"}, {"SRC/B.TXT", "b"}}));
}

TEST_F(Copying, AFolderIsDuplicatedBesideItselfOnlyUnderAnotherName) {
    plant(d, {{"SRC/A.TXT", "a"}});
    // "src" is refused as the same folder, whatever the case of its letters, and the question
    // comes again. "due" is accepted and stored in capitals.
    const auto run =
        this->run(wholeFolder("D:\\SRC", 1) + folders::copy + toRoot('d') + typing("src") + typing("due"));
    EXPECT_SAID(run, "su sé stessa", "Còpia terminata.");
    EXPECT_EQ(treeOf(d), (Tree{{"SRC/A.TXT", "a"}, {"DUE/A.TXT", "a"}}));
}

TEST_F(Copying, CopiesBesideTheirOriginalsNeedAnotherNameOrExtension) {
    plant(d, {{"A.TXT", "a"}, {"B.DOC", "b"}});
    // The name a.txt is the original itself, while C.* keeps the extension and gives C.TXT. For
    // the three files together only a new extension is asked: doc already belongs to B.DOC, xyzw
    // is too long, and the dot of .xyz is accepted.
    const auto run =
        this->run(open("D:\\A.TXT") + files::copy + toRoot('d') + typing("a.txt") + typing("C.*") +
                  selectAll("D:\\?.*") + files::move + toRoot('d') + typing("doc") + typing("xyzw") +
                  typing(".xyz") + open("D:\\A.XYZ") + files::move + toRoot('d') + typing("NUL") + overwrite);
    EXPECT_SAID(run, "su sé stesso", "Còpia terminata.", "è già assegnàta", "non può superare i tre",
                "Spostamento terminato.", "possìbile scrìvere");
    // A.XYZ is still there: NUL is a DOS device, and a move onto it would have thrown the file
    // away.
    EXPECT_EQ(treeOf(d), (Tree{{"A.XYZ", "a"}, {"B.XYZ", "b"}, {"C.XYZ", "a"}}));
}

// The choice for a file already there takes only keys typed after it was presented.
TEST_F(Copying, AConflictTakesNoKeyTypedOnWithTheDestination) {
    // In the first case the letters and the Enter follow at once on the destination and must not
    // replace the file. In the second they wait until the choice has been read, and count.
    const struct {
        const char* what;
        Keys answer;
        std::string a;
    } cases[] = {
        {"typed on", "pace 250 sssss{Enter}\nwait 2\n" + escape, "aa"},
        {"after a pause", "until Non copiàrlo\npace 800 s\npace 800 {Enter}\n", "A"},
    };
    for (const auto& [what, answer, a] : cases) {
        plant(c("SRC"), {{"A", "A"}});
        plant(d, {{"A", "aa"}});
        const auto run = this->run(selectAll("C:\\SRC\\?") + files::copy + toRoot('d') + answer);
        EXPECT_SAID(run, "già esistènte");
        EXPECT_EQ(treeOf(d), (Tree{{"A", a}})) << what << run;
    }
}

TEST_F(Copying, EveryAnswerToAConflict) {
    // A is newer at the source and B at the destination, so "update all" replaces A only. A join
    // puts the source after the old text or before it, with or without a form feed between: "aaA",
    // "bb\fB", "Aaa", "B\fbb".
    const struct {
        Keys answer;
        std::string a, b;  // at the destination afterwards; the source of A is newer, that of B older
        Tree left;
    } cases[] = {
        {enter + enter, "A", "bb", {{"B", "B"}}},
        {skip + overwrite, "aa", "B", {{"A", "A"}}},
        {item('s', 2), "A", "B", {}},
        {updateAll, "A", "bb", {{"B", "B"}}},
        {overwrite + item('a', 2), "A", "bb", {{"B", "B"}}},
        {join + item('a') + join + item('a', 2), "aaA", "bb\fB", {}},
        {join + item('i') + join + escape + join + item('i', 2), "Aaa", "B\fbb", {}},
    };
    // Within a drive a move is a change of name, and takes another road.
    for (const std::string& source : {c("SRC"), d + "/SRC"})
        for (const auto& [answer, a, b, left] : cases) {
            fs::remove_all(source);
            plant(source, {{"A", "A"}, {"B", "B"}});
            plant(d, {{"A", "aa"}, {"B", "bb"}});
            setTime(d + "/A", longAgo);
            setTime(source + "/B", longAgo);
            const auto run = this->run(selectAll(source == c("SRC") ? "C:\\SRC\\?" : "D:\\SRC\\?") +
                                       files::move + toRoot('d') + answer);
            EXPECT_SAID(run, "più recente, e: più corto");
            // The second item with A ends the move after the first file, so this answer alone must
            // not be called finished, though the files end up just as with "update all".
            EXPECT_EQ(run.said("Spostamento terminato."), answer != overwrite + item('a', 2)) << run;
            EXPECT_EQ(treeOf(source), left) << run;
            // On the second round the source lies on D itself, so it has to go before the whole of
            // D is compared.
            fs::remove_all(source);
            EXPECT_EQ(treeOf(d), (Tree{{"A", a}, {"B", b}})) << run;
            // No temporary file may outlive the move, whichever answer was given.
            EXPECT_FALSE(session.exists("C:\\TMP\\COPYTEMP.TMP"));
        }
}

TEST_F(Copying, AProtectedTargetGoesOnlyAfterASecondQuestion) {
    plant(d, {{"SRC/A", "A"}, {"SRC/B", "B"}, {"A", "a"}, {"B", "b"}});
    protect(d + "/A");
    protect(d + "/B");
    // Replacing all the files does not cover protected ones: each is asked about again. No keeps A
    // on both sides, and yes lets B through.
    const auto run = this->run(selectAll("D:\\SRC\\?") + files::move + toRoot('d') + item('s', 2) + no + yes);
    EXPECT_SAID(run, "esiste già ed è protetto. Spostàrlo ugualménte?");
    EXPECT_EQ(treeOf(d), (Tree{{"SRC/A", "A"}, {"A", "a"}, {"B", "B"}}));
}

TEST_F(Copying, AFileThatOnlySharesAnAliasIsNotInTheWay) {
    const std::string first = "Foto del 10001.jpeg", second = "Foto del 110001.jpeg";
    // The test means something only while the two long names shorten to the same alias, so this is
    // checked first.
    ASSERT_EQ(machine::files::shortName(first), machine::files::shortName(second));
    plant(d, {{"SRC/" + first, "new"}, {second, "other"}});
    const auto run = this->run(open("D:\\SRC") + item('u') + files::move + toRoot('d'));
    EXPECT_SAID(run, "Spostamento terminato.");
    // The long names differ, so no question is asked and both files stay side by side.
    EXPECT_EQ(treeOf(d), (Tree{{"SRC/", ""}, {first, "new"}, {second, "other"}}));
}

TEST_F(Copying, AFailedJoinLeavesBothFilesAsTheyWere) {
    // Each file has 1000 bytes, so the joined one needs at least 2000 and cannot fit in 1500.
    optionsOfD = ",size=1500";
    for (const Keys& kind : {item('a', 2), item('i')}) {
        plant(c("SRC"), {{"A", k1}});
        plant(d, {{"A", k2}});
        setTime(d + "/A", longAgo);
        const auto run = this->run(open("C:\\SRC\\A") + files::move + toRoot('d') + join + kind);
        EXPECT_SAID(run, "Erròre. Impossìbile continuàre.");
        EXPECT_NOT_SAID(run, "terminato");
        EXPECT_EQ(treeOf(c("SRC")), (Tree{{"A", k1}}));
        EXPECT_EQ(treeOf(d), (Tree{{"A", k2}}));
        // Even the date must be the old one. A target that was touched and then restored would
        // look newer at the next comparison.
        EXPECT_EQ(timeOf(d + "/A"), longAgo);
    }
}

TEST_F(Copying, AFullHardDiskEndsTheMoveAndOnlyTheRestIsOfferedAgain) {
    optionsOfD = ",size=1500";
    plant(c("SRC"), {{"A", k1}, {"B", k2}, {"C", k3}});
    const auto run = this->run(selectAll("C:\\SRC\\?") + files::move + toRoot('d'));
    // One file of 1000 bytes fits in 1500 and the second does not. The file already moved leaves
    // the selection, so two of the three remain selected.
    EXPECT_SAID(run, "pieno. Spostàti 1", "su 3", "Non è possìbile completàre lo spostaménto.",
                "Selezionàti 2");
    EXPECT_NOT_SAID(run, "terminato");
    EXPECT_EQ(treeOf(c("SRC")), (Tree{{"B", k2}, {"C", k3}}));
    EXPECT_EQ(treeOf(d), (Tree{{"A", k1}}));
}

TEST_F(Copying, ATreeGoesOnOverSeveralDiskettes) {
    const std::string first = session.newFolder(), second = session.newFolder(), third = session.newFolder();
    // The first diskette has room for A alone. The second is full enough with OLD that B fits only
    // after the diskette has been emptied.
    driveA = first + ",size=1500";
    plant(second, {{"OLD", k3}});
    plant(c("SRC"), {{"A", k1}, {"B", k2}, {"SUB/C", k3}});
    // The answer C creates the missing folder on the second diskette, so B lands in SRC. The
    // answer P does without it, so C lands in the root of the third, which is first refused as
    // read-only.
    const auto run = this->run(wholeFolder("C:\\SRC", 3) + folders::move + toRoot('a') +
                               insert(second + ",size=1500") + "key F1 F9\n" + yes + enter + item('c') +
                               insert(third + ",ro") + enter + item('p') + insert(third) + enter);
    EXPECT_SAID(run, "Introdurre un altro disco", "Confermi di volérlo svuotare", "non esiste la cartèlla",
                "protetto contro la scrittura", "Spostamento terminato.");
    EXPECT_EQ(treeOf(first), (Tree{{"SRC/A", k1}}));
    // SUB was created here before it turned out that C did not fit, so it stays behind empty.
    EXPECT_EQ(treeOf(second), (Tree{{"SRC/B", k2}, {"SRC/SUB/", ""}}));
    EXPECT_EQ(treeOf(third), (Tree{{"C", k3}}));
    EXPECT_EQ(treeOf(c("SRC")), gone);
}

TEST_F(Copying, AFullDiskCountsTheFilesOfTheWholeTree) {
    optionsOfD = ",size=2500";
    plant(c("SRC"), {{"A", k1}, {"Z", ""}, {"SUB/B", k2}, {"SUB/C", k3}});
    const auto run = this->run(wholeFolder("C:\\SRC", 3) + folders::copy + toRoot('d'));
    // A, the empty Z and B take 2000 of the 2500 bytes, and C no longer fits. The count covers the
    // subfolder too: three of four, not one of two.
    EXPECT_SAID(run, "pieno. Copiàti 3 fàil su 4.", "Non è possìbile completàre la còpia.");
    // The stop passes back up through each folder of the tree, but the count may be spoken only
    // once.
    EXPECT_EQ(std::ranges::count_if(run.transcript,
                                    [](const auto& line) { return line.find("Copiàti") != line.npos; }),
              1)
        << run;
    EXPECT_EQ(treeOf(d), (Tree{{"SRC/A", k1}, {"SRC/Z", ""}, {"SRC/SUB/B", k2}}));
}

// A folder that holds one file is no run of one: skipping that file skips only it.
TEST_F(Copying, AConflictInATreeSkipsOneFileOrStopsAndSaysHowFarItCame) {
    // A and Z are copied before the conflict in SUB. Skipping goes on to T; Esc stops there with
    // two of four, and the B that was on D stays as it was.
    const struct {
        Keys answer;
        Texts heard;
        Tree copied;
    } cases[] = {
        {skip,
         {"Còpia terminata."},
         {{"SRC/A", "a"}, {"SRC/Z", "z"}, {"SRC/SUB/B", "old"}, {"SRC/T/C", "c"}}},
        {escape,
         {"Còpia interròtta. Copiàti 2 fàil su 4."},
         {{"SRC/A", "a"}, {"SRC/Z", "z"}, {"SRC/SUB/B", "old"}}},
    };
    for (const auto& [answer, heard, copied] : cases) {
        // The next case must meet the conflict on B only, not on files copied by the previous one.
        fs::remove_all(d + "/SRC");
        plant(c("SRC"), {{"A", "a"}, {"Z", "z"}, {"SUB/B", "b"}, {"T/C", "c"}});
        plant(d, {{"SRC/SUB/B", "old"}});
        const auto run = this->run(wholeFolder("C:\\SRC", 3) + folders::copy + toRoot('d') + answer);
        EXPECT_TRUE(run.saidInOrder(heard)) << run;
        EXPECT_NOT_SAID(run, answer == skip ? "interròtta" : "terminata");
        EXPECT_EQ(treeOf(d), copied) << run;
    }
}

TEST_F(Copying, TheKeysOfTheFullDiskMessage) {
    driveA = session.newFolder() + ",size=500";
    plant(c("SRC"), {{"A", k1}});
    record("C:\\NAVRO\\PROG\\SCARMELO.EXE");
    const std::string message = "Introdurre un altro disco";
    // A position on the screen, row and column, where the choice to give up stands. It has to
    // follow the layout of the message.
    const Keys clickOnGiveUp = "click 20 70\n";
    const auto run =
        this->run(open("C:\\SRC\\A") + files::move + toRoot('a') + "key F2 F5\n" + clickOnGiveUp);
    // The message comes back after each of the two keys, so it is heard three times. Only the
    // click leaves it, and the file is still at its source.
    EXPECT_SAID(run, message, "Interruzione spostaménto", message, message, "Selezionato il");
    EXPECT_EQ(std::ranges::count(run.programs(), "SCARMELO"), 1) << run;
    EXPECT_EQ(treeOf(c("SRC")), (Tree{{"A", k1}}));
}

// Also an Esc that silences what the copy says of itself, after F9, or in the list of its keys after F2.
TEST_F(Copying, EscStopsBetweenFilesAfterAQuestion) {
    // Each variant waits for words that are spoken while A is on its way. The file in progress is
    // finished before the question, so A is whole at the destination and B has not been touched.
    for (const std::string esc : {"until Attendere\nnow Esc\n", "now F9\nuntil per cènto\nnow Esc\n",
                                  "now F2\nuntil Interruziòne\nnow Esc\n"}) {
        plant(c("SRC"), {{"A", "a"}, {"B", "b"}});
        // Without this the second round would meet the A of the first and ask about it.
        std::filesystem::remove(d + "/A");
        const auto run = this->run(selectAll("C:\\SRC\\?") + files::move + toRoot('d') + esc + yes);
        EXPECT_SAID(run, "Interrompere lo spostamento", "Selezionato il");
        EXPECT_EQ(treeOf(c("SRC")), (Tree{{"B", "b"}}));
        EXPECT_EQ(treeOf(d), (Tree{{"A", "a"}}));
    }
}

TEST_F(Copying, FoundFilesAreMovedIntoAFolderThatHoldsOneOfThem) {
    // 2573 is 10*256 + 13, so stored low byte first the size reads as carriage return and line
    // feed. A list of found files that is split at line ends would break in the middle of this
    // entry.
    const std::string sizeLikeALineEnd(2573, 'b');
    plant(d, {{"A.TXT", "a"}, {"SUB/B.TXT", sizeLikeALineEnd}, {"SUB/C.TXT", "c"}});
    const auto run =
        this->run(open("D:\\") + item('r') + typing("*.TXT") + "key *\n" + enter + item('s') + toRoot('d'));
    EXPECT_SAID(run, "Scègli la destinaziòne dello spostaménto", "Spostaménto terminàto.");
    // A.TXT was already in the destination and stays. SUB stays too, though empty, because files
    // were moved and not the folder.
    EXPECT_EQ(treeOf(d), (Tree{{"A.TXT", "a"}, {"B.TXT", sizeLikeALineEnd}, {"C.TXT", "c"}, {"SUB/", ""}}));
    EXPECT_EQ(treeOf(c("TMP")), Tree{});
}

TEST_F(Copying, RepeatingAMoveOfFoundFilesSparesThoseAlreadyMoved) {
    plant(c("SRC"), {{"A.TXT", "a"}, {"B.TXT", "b"}});
    plant(d, {{"B.TXT", "old"}});
    const Keys move = item('s') + toRoot('d');
    // The first move takes A.TXT and stops at the conflict on B.TXT. On the second try A.TXT is no
    // longer at its source, which must not count as an error, and B.TXT replaces the old one.
    const auto run = this->run(open("C:\\SRC") + item('r') + typing("*.TXT") + "key *\n" + enter + move +
                               escape + move + item('s', 2));
    EXPECT_SAID(run, "Spostaménto terminàto.");
    EXPECT_EQ(treeOf(d), (Tree{{"A.TXT", "a"}, {"B.TXT", "b"}}));
}

class OneDrive : public Manager {
protected:
    OneDrive() {
        // The members declared below are already initialised when this body runs, so the source
        // folder exists by now.
        driveA = source;
        plant(source, {{"X.TXT", "x"}, {"Y.TXT", "y"}});
    }
    const std::string source = session.newFolder(), target = session.newFolder();
    // Uses the target, so it has to be declared after it: members are initialised in the order of
    // their declaration.
    const Keys copyY = open("A:\\Y.TXT") + files::copy + toNewDiskette + insert(target) + enter + enter;
};

TEST_F(OneDrive, TheSourceDisketteIsRefusedAsTheNewOne) {
    // The first Enter comes with the source still in the drive. It has to be noticed, or the copy
    // would go back onto the same diskette.
    const auto run =
        this->run(open("A:\\X.TXT") + files::copy + toNewDiskette + enter + insert(target) + enter + enter);
    EXPECT_SAID(run, "Inserire il nuovo disco", "è ancora il disco di origine", "Inserire il nuovo disco",
                "Còpia terminata.");
    EXPECT_EQ(treeOf(target), (Tree{{"X.TXT", "x"}}));
    EXPECT_EQ(treeOf(c("TMP")), Tree{});
}

TEST_F(OneDrive, AMoveGivenUpAtTheChangeOfDisketteSaysWhereTheFileIs) {
    // With one drive a moved file waits in TMP while the diskettes are changed. Giving up there
    // must not lose it, and the copy that follows must not clear it away.
    const auto run = this->run(open("A:\\X.TXT") + files::move + toNewDiskette + escape + escape + copyY);
    EXPECT_SAID(run, "si tròva in", "SALVATI", "Còpia terminata.");
    EXPECT_NOT_SAID(run, "Spostamento terminato");
    EXPECT_EQ(treeOf(c("TMP")), (Tree{{"SALVATI.001/X.TXT", "x"}}));
    EXPECT_EQ(treeOf(target), (Tree{{"Y.TXT", "y"}}));
}

TEST_F(OneDrive, AMoveCutShortIsRescuedByTheNextStaging) {
    // The keys run out at the request for the new diskette, so this run ends with the file still
    // waiting in TMP. The next run starts with it there and must put it aside before using the
    // place itself.
    run(open("A:\\X.TXT") + files::move + toNewDiskette);
    const auto run = this->run(copyY);
    EXPECT_SAID(run, "si tròva in", "Còpia terminata.");
    EXPECT_EQ(treeOf(c("TMP")), (Tree{{"SALVATI.001/X.TXT", "x"}}));
}

TEST_F(OneDrive, AFileSkippedOnTheNewDisketteIsKeptOnlyIfItWasMoved) {
    plant(target, {{"X.TXT", "theirs"}});
    const Keys arrival = toNewDiskette + insert(target) + enter + enter + skip;
    run(selectAll("A:\\?.TXT") + files::copy + arrival);
    // A skipped copy still has its original, so nothing is kept.
    EXPECT_EQ(treeOf(c("TMP")), Tree{});
    // Y.TXT reached the target with the copy just before, so this time it is in the way as well
    // and needs an answer of its own.
    run(selectAll("A:\\?.TXT") + files::move + arrival + overwrite);
    // X.TXT was to be moved and has been skipped, so the waiting file is the one to keep. It is
    // put aside and the target's own X.TXT is left alone.
    EXPECT_EQ(treeOf(c("TMP")), (Tree{{"SALVATI.001/X.TXT", "x"}}));
    EXPECT_EQ(treeOf(target), (Tree{{"X.TXT", "theirs"}, {"Y.TXT", "y"}}));
}

}  // namespace
