// Comparing two folders, and bringing the second into line.
#include "dialogs/SUBNAVRO.h"
#include "filemanager/ELENCHI.h"
#include "filemanager/FILECONF.h"
#include "tests/manager/fixture.h"
#include "tests/support/test_machine.h"

namespace {

class Comparison : public Manager {
protected:
    // Both have the same date throughout.
    void plantBoth(const Tree& first, const Tree& second) {
        for (const auto& [folder, tree] : {std::pair{c("DOC"), first}, {d + "/DOC", second}}) {
            // Cases follow one another in the same folders, so the old contents go first. Creating
            // the folder separately keeps it there even when its tree is empty.
            std::filesystem::remove_all(folder);
            std::filesystem::create_directory(folder);
            plant(folder, tree);
            for (const auto& file : tree) setTime(folder + "/" + file.first, longAgo);
        }
    }
    // Stops at the question about the criterion, which each test then answers for itself.
    const Keys withD = open("C:\\DOC") + item('c', 2) + item('d') + enter;
};

TEST(ComparingLists, EachCriterionMarksItsOwnDifferences) {
    support::TestMachine pc;
    AvviaProgramma("ZELDOMAR");
    // Both values have the top bit set somewhere: a date of 0x8000 or more means 2044 or later and
    // would turn negative in a signed 16-bit number. The late date has time zero, so the date has
    // to outweigh the time.
    constexpr machine::FileStamp early{.date = 0x2000, .time = 0xF000}, beyond2044{.date = 0x9000};
    const struct {
        Criterio criterion;
        std::string first, second;
    } cases[] = {{Criterio::Standard, "s s  ", "s  ss"},
                 {Criterio::Comuni, "  s  ", "   s "},
                 {Criterio::NonComuni, "s    ", "s   s"}};
    for (const auto& [criterion, first, second] : cases) {
        // Marks follow the names in order, not the order of filling: A, C, D, E, EE. In "s s  " A
        // is marked as missing from the other list and D as newer, though it is smaller.
        RiempiElenco(1, {{"E", 0, early, 1}, {"D", 0, beyond2044, 1}, {"C", 0, early, 1}, {"A"}, {"EE"}});
        // E has the same date in both lists but is larger here, so the mark is on this side. B and
        // F are missing from the first list.
        RiempiElenco(2, {{"B"}, {"C", 0, early, 1}, {"D", 0, early, 9}, {"E", 0, early, 2}, {"F"}, {"EE"}});
        const auto result = ConfrontaElenchi(1, 2, criterion);
        EXPECT_EQ(result->primo.segni, first);
        // EE is alike in both lists and must not be mixed up with E. Its blank is put in here,
        // between the fourth mark and the last: "s  ss" becomes "s  s s".
        EXPECT_EQ(result->secondo.segni, Sinistra(second, 4) + " " + Destra(second, 1));
    }
}

TEST_F(Comparison, TheReport) {
    // Enter takes the standard criterion. The yes after it answers the question about subfolders,
    // which comes up only in the cases where one of the folders has some.
    const struct {
        Tree first, second;
        Keys criterion;
        Texts report;
    } cases[] = {
        {{{"A", "a"}}, {{"A", "a"}}, enter, {"appaiono uguali"}},
        {{{"A", "a"}}, {{"B", "b"}}, enter, {"completamente diversi", "Selezionato il"}},
        {{{"A", "a"}}, {}, item('f'), {"non contiene nessun"}},
        {{{"A", "a"}},
         {{"A", "a"}, {"X/", ""}},
         enter + yes,
         {"gli stessi", ", ma", "è presente: una sottodirettrice"}},
        {{{"A", "a"}, {"B", "b"}, {"C", "c"}},
         {{"A", "longer"}, {"X/", ""}, {"Y/", ""}},
         enter + yes,
         {"sono presenti: 2", "è più recente del suo", "Inoltre", "sono presenti: 2 sottodirettrici"}},
    };
    for (const auto& [first, second, criterion, report] : cases) {
        plantBoth(first, second);
        const auto run = this->run(withD + criterion);
        EXPECT_TRUE(run.saidInOrder(report)) << run;
    }
}

TEST_F(Comparison, TheDescentKeepsItsPlaceWhereverTheFilesWereCopied) {
    // BOTH exists on the two sides, while NEW and NOT have to be created first. The yes and the no
    // of the keys answer for these two in turn.
    plantBoth({{"A", "a"}, {"BOTH/B", "b"}, {"NEW/C", "c"}, {"NOT/D", "d"}}, {{"BOTH/", ""}});
    const Keys copyAcross = files::copy + enter + enter;
    // It starts on the second side, and sends the first file elsewhere.
    const auto run =
        this->run(open("C:\\DOS") + "key Tab\n" + open("C:\\DOC") + item('c', 2) + item('d') + enter + enter +
                  yes + files::copy + toRoot('d') + copyAcross + yes + copyAcross + no);
    // A went to the root of D by hand, yet B and C still land under DOC, in the folder that
    // matches their own. NOT was declined, so it is absent.
    EXPECT_EQ(treeOf(d), (Tree{{"A", "a"}, {"DOC/BOTH/B", "b"}, {"DOC/NEW/C", "c"}})) << run;
}

TEST_F(Comparison, AFolderMeetsItsOwnPathOnlyOnAnotherDiskette) {
    driveA = session.newFolder();
    const std::string other = session.newFolder();
    plant(driveA, {{"A", "a"}});
    plant(other, {{"B", "b"}});
    const auto run = this->run(open("A:\\") + item('c', 2) + toRoot('a') + escape + typing("A:\\") +
                               item('c', 2) + toNewDiskette + insert(other) + enter + enter + enter + escape);
    EXPECT_SAID(run, "Non ha senso", "completamente diversi");
    EXPECT_NOT_SAID(run, "Selezionato");
}

TEST_F(Comparison, TwoDiskettesInOneDriveTakeTurnsUntilTheyAreAlike) {
    driveA = session.newFolder();
    const std::string second = session.newFolder();
    // SUB is on both diskettes and NEW only on the first, so the question about creating a folder
    // concerns NEW alone.
    plant(driveA, {{"A", "a"}, {"NEW/D", "d"}, {"SUB/C", "c"}});
    plant(second, {{"SUB/", ""}});
    const Keys first = insert(driveA) + enter, other = insert(second) + enter,
               copyAcross = files::copy + toNewDiskette + other + enter;
    // The second diskette is refused where the first is asked for.
    const auto run =
        this->run(open("A:\\") + item('c', 3) + toNewDiskette + other + enter + enter + yes + enter + first +
                  copyAcross + yes + enter + first + copyAcross + enter + first + copyAcross + escape);
    EXPECT_SAID(run, "Confrontare anche le sotto", "è presente: un",
                "Attenzione. Il disco in A, non è il disco di origine. Inserire il disco di origine",
                "Creare la cartèlla", "Inserire il nuovo disco", "Inserire il disco di origine");
    EXPECT_EQ(treeOf(second), (Tree{{"A", "a"}, {"NEW/D", "d"}, {"SUB/C", "c"}})) << run;
    // The source must come out unchanged: with a single drive letter, a copy made at the wrong
    // moment would land on it.
    EXPECT_EQ(treeOf(driveA), (Tree{{"A", "a"}, {"NEW/D", "d"}, {"SUB/C", "c"}})) << run;
}

}  // namespace
