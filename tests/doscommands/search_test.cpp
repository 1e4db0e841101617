/*
 * Tests the search for files by name and by word, and the services offered on the files found.
 * Search passes a request through a file, and the program answers in the same file or, for several
 * files, in a list with a separate index of offsets. TreeSearch calls the walk through the folders
 * directly, to press keys while it runs. FoundFiles prepares such a list and index itself and
 * starts the services on them.
 */
#include "dialogs/SUBNAVRO.h"
#include "doscommands/CERCA.h"
#include "filemanager/FILESEL.h"
#include "tests/doscommands/fixture.h"
#include "tests/support/test_machine.h"

namespace {

using Paths = std::vector<std::string>;
using testing::HasSubstr;

const std::string request = "C:\\TMP\\FINDFILE.TMP", list = "C:\\TMP\\FILESEL.DAT",
                  offsets = "C:\\TMP\\FILESEL.PUN";
const std::string one = " 0  0  0 ", several = " 0  1  0 ", byWord = " 100  1  0 ";
// Named in the order b, d, a, c, e, which is how an unsorted search returns them: the files of DOC
// first, then those of SUB and TOP.
const std::string b = "C:\\DOC\\B.TXT", d = "C:\\DOC\\D.DOC", a = "C:\\DOC\\SUB\\A.TXT",
                  c = "C:\\DOC\\SUB\\C.TXT", e = "C:\\DOC\\TOP\\E";

class Search : public DosCommands {
protected:
    Search() {
        session.writeFile(b, "Rosa rosae");
        session.writeFile(d, "la ROSA");
        session.writeFile(a, "viola e iris");
        session.writeFile(c, "rosa");
        // The text holds a quote and a redirection sign. Searching for it must find the file and
        // not create C:\X.TXT on the way.
        session.writeFile(e, "a\">X.TXT");
    }

    // The files chosen, whichever way they were handed back.
    Paths search(const std::string& numbers, const std::string& script,
                 const Luogo& place = {"C", ":\\DOC"}) {
        session.writeFile(request, TestoDelleRighe({place.unita, place.cartella, numbers}));
        last = run(CodiceComandi::Ricerca, script);
        const std::string answer = session.readFile(request);
        // 1 means that nothing was chosen. 0 is followed by the single file itself, or by nothing
        // when the choice is in the list and index files.
        if (answer == " 1 \r\n") return {};
        EXPECT_TRUE(answer.starts_with(" 0 \r\n")) << last;
        // The first line, with its line end, takes 5 characters; whatever follows is the chosen
        // entry.
        if (answer.size() > 5) return {VoceDaTesto(answer.substr(5)).nome};

        const SorgenteVoci chosen{session.readFile(list)};
        const std::string index = session.readFile(offsets);
        Paths paths;
        // Each offset takes 4 bytes and says where one entry starts in the shared text. A source
        // with just that offset makes the entry number 1. Reading in index order matters, as the
        // text may be stored in another.
        for (std::size_t at = 0; at < index.size(); at += 4)
            paths.push_back(SorgenteVoci{chosen.contenuto, {Leggi32(index, at)}}.Voce(1));
        return paths;
    }

    // Marks every result and hands them all back.
    const std::string all = "key + Ctrl+Y Enter Enter";
    support::Run last;
};

TEST_F(Search, ByNameAndByWord) {
    const struct {
        std::string numbers, script;
        Paths chosen;
    } cases[] = {
        {several, enter("*.*") + all, {b, d, a, c, e}},
        {several, enter("*.txt") + "key Space Ctrl+End Space Enter", {b, c}},
        {several, enter("*.txt") + "key Down Enter", {a}},
        {one, enter("?.txt") + "key Ctrl+End Enter", {c}},
        {one, enter("*.txt") + "key Esc", {}},
        {one, enter("d.*") + "key s", {d}},
        {one, enter("d.*") + "key n", {}},
        {one, enter("d|.*") + "key Ctrl+Y\n" + enter("d.*") + "key s", {d}},
        {one, "key Esc", {}},
        {byWord, enter("rosa") + all, {b, d, c}},
        {byWord, "key Enter", {}},
        {byWord, "type rosa\nkey Shift+F5\n" + enter("*.txt") + all, {b, c}},
        {byWord, "type rosa\nkey Shift+F5 Esc\n" + all, {b, d, c}},
        {byWord, "type rosa\nkey Shift+F5\ntype d|.*\nkey Esc\n" + all, {b, d, c}},
        {several, "type a+b\nkey Shift+F5 Ctrl+Y\ntype *.txt\nkey Shift+F5\n" + enter("iris") + "key s", {a}},
        {byWord, enter("a\">X.TXT") + "key s", {e}},
    };
    for (const auto& [numbers, script, chosen] : cases)
        EXPECT_EQ(search(numbers, script), chosen) << script << last;
    EXPECT_FALSE(session.exists("C:\\X.TXT"));
}

TEST_F(Search, SaysWhyNothingWasFound) {
    EXPECT_EQ(search(" 3  0  0 ", ""), Paths{});
    EXPECT_TRUE(last.said("Nessun archìvio presènte in: C, DOC.")) << last;
    EXPECT_EQ(search(" 5  0  0 ", ""), Paths{});
    EXPECT_TRUE(last.said("corrispònde a:")) << last;
    EXPECT_EQ(search(" 0 ", ""), Paths{});

    // An empty FIND.EXE cannot run, and the user must hear that rather than that no file matched.
    session.writeFile("C:\\DOS\\FIND.EXE", "");
    EXPECT_EQ(search(byWord, enter("rosa")), Paths{});
    EXPECT_TRUE(last.said("Ricerca non possìbile.")) << last;
}

// The word's field keeps it in its history, in the suite's folder, before the search begins.
TEST_F(Search, AWordIsNotFoundInTheHistoryThatJustTookIt) {
    const Luogo root{"C", ":\\"};
    EXPECT_EQ(search(byWord, enter("quaglia"), root), Paths{});
    EXPECT_TRUE(last.said("corrispònde a:")) << last;
    // The history file lies below the root searched and holds the word as well, as the last check
    // proves, yet it must not appear among the results.
    EXPECT_EQ(search(byWord, enter("rosa") + all, root), (Paths{b, d, c}));
    EXPECT_THAT(session.readFile("C:\\NAVRO\\DATI\\CFPAROL.DAT"), HasSubstr("rosa"));
}

TEST_F(Search, AnEmptyPatternGivesUpAsEscDoes) {
    for (const std::string script : {"key Enter", "key Space Enter", "key Shift+F5"}) {
        EXPECT_EQ(search(several, script), Paths{}) << script;
        // Neither the search nor the question about the word may start.
        EXPECT_FALSE(last.said("Attendere") || last.said("Parola da cercare")) << last;
    }
}

TEST_F(Search, ResultsAreSortedWithTheirMarksAndJumpByFolder) {
    const std::pair<std::string, Paths> cases[] = {
        {"key Shift+F5\n" + all, {a, b, c, d, e}},
        {"key Shift+F6\n" + all, {c, d, e, b, a}},
        {"key Space Down Space Shift+F6 Enter", {d, b}},
        {"key Shift+F5 Space Shift+F6 Space Shift+F5 Enter", {a, c}},
        {"key Alt+Down Enter", {a}},
        {"key Ctrl+End Alt+Up Enter", {c}},
        {"key Down Alt+Up Enter", {b}},
        {"key Shift+F6 Shift+F4 Alt+Down Alt+Down Alt+Down Enter", {e}},
    };
    for (const auto& [script, chosen] : cases)
        EXPECT_EQ(search(several, enter("*.*") + script), chosen) << script << last;
}

TEST_F(Search, InsideAnArchive) {
    const auto line = [](const std::string& size, const std::string& path) {
        return AllineaDestra(size, 9) + Spazi(21) + "05-11-96  10:23" + Spazi(17) + path;
    };
    // The archive's listing is supplied ready made, so no L.ZIP is needed. Only lines between the
    // two rules count, and V/ is a folder and no hit.
    session.writeFile("C:\\TMP\\ZIP.TMP",
                      TestoDelleRighe({"Titolo", " ------", line("0", "V/"), line("12345", "V/UNO.TXT"),
                                       line("2", "V/DUE.DOC"), line("3", "TRE.TXT"), " ------"}));
    const Luogo root{"C<:\\DOC\\L.ZIP>", ":\\"};
    // The entry as stored, with the slash turned round. The listing's 10:23 becomes 0x52E0 and
    // 05-11-96 becomes 0x2165 in the DOS format, low byte first, followed by the size.
    const std::string uno = "V\\UNO.TXT\r\n\x20\xE0\x52\x65\x21" + Byte32(12345);
    EXPECT_EQ(search(several, enter("*.*") + all, root), (Paths{"V\\UNO.TXT", "V\\DUE.DOC", "TRE.TXT"}));
    EXPECT_TRUE(session.readFile(list).starts_with(uno + "\r\nV\\DUE"));
    EXPECT_EQ(search(several, enter("*.*") + "key Space Down Space Enter", root),
              (Paths{"V\\UNO.TXT", "V\\DUE.DOC"}));
    // Two marked entries are stored back to back, while the full list keeps a line end between
    // them. Readers must therefore rely on the offsets.
    EXPECT_TRUE(session.readFile(list).starts_with(uno + "V\\DUE"));

    EXPECT_EQ(search(one, enter("*.txt") + "key s", {root.unita, ":\\V"}), Paths{"V\\UNO.TXT"});
    EXPECT_EQ(search(one, enter("tre.*") + "key s", root), Paths{"TRE.TXT"});
    EXPECT_TRUE(last.said("è nella cartèlla: radice.")) << last;
    EXPECT_EQ(search(one, enter("*.*"), {"A<:\\CONTROL.001>", ":\\"}), Paths{});
}

TEST(TreeSearch, AnswersKeysAndKeepsItsHitsAfterEsc) {
    support::TestMachine pc;
    AvviaProgramma("QUIRDA");
    for (const std::string name : {"A", "B", "C", "H", "S\\D"}) pc.writeFile("C:\\T\\" + name, "x");
    machine::files::setAttributes("C:\\T\\H", machine::attribute::hidden);
    SorgenteVoci hits;
    CercaFileNellaDirettrice("C:\\T", {"*.*"}, hits);
    // A, B, C and S\D; the hidden H is left out.
    EXPECT_EQ(hits.Conta(), 4);

    int asked = 0;
    pc.writeFile("C:\\DOS\\FIND.EXE", "#!outside");
    pc.provide("FIND", [&](const auto&) {
        // FIND is started once for each file, so the first call gets a key that asks for progress
        // and the second the Esc.
        pc.script(++asked == 1 ? "now F1" : "now Esc");
        return 0;
    });
    hits = {};
    CercaFileNellaDirettrice("C:\\T", {"*.*", "x"}, hits);
    EXPECT_TRUE(Interrotto);
    EXPECT_EQ(asked, 2);
    // The file being examined when Esc arrived still counts, since FIND reported a match for it.
    EXPECT_EQ(hits.Conta(), 2);
    EXPECT_THAT(pc.spoken(), testing::AllOf(HasSubstr("trovàto uno"), HasSubstr("Interruziòne.")));
}

class FoundFiles : public DosCommands {
protected:
    // Stored in the reverse order, as a sorted search may leave them; file n claims n * 100 bytes.
    void select(const Paths& paths) {
        SorgenteVoci files;
        for (int n = std::ssize(paths); n >= 1; --n)
            AggiungiFileALista(files, {.nome = paths[n - 1], .dimensione = n * 100});
        std::string index;
        // Inserting at the front reverses the offsets, so the index follows the order of paths
        // although the text does not.
        for (const auto start : files.inizi) index.insert(0, Byte32(start));
        session.writeFile(list, files.contenuto);
        session.writeFile(offsets, index);
    }
    // The code and the text.
    std::string answer() {
        const auto lines = RigheDelTesto(session.readFile("C:\\NAVRO\\DATI\\VARIAB.DAT"));
        return Rifila(lines.at(0) + lines.at(3));
    }
};

TEST_F(FoundFiles, CopyAndMoveAreLeftToTheCaller) {
    select({"C:\\UNO.TXT", "C:\\DUE.TXT", "C:\\TRE.TXT"});
    const auto result = run(CodiceComandi::ServiziSelezione, "key Shift+F5 Ctrl+End Enter Enter");
    EXPECT_TRUE(result.saidInOrder({"Selezionàti 3", "600", "UNO", "DUE", "TRE", "Selezionàti 3"})) << result;
    // 100 + 200 + 300 = 600, taken from the list: the files do not exist on disk. The program only
    // reports the choice and the total.
    EXPECT_EQ(answer(), "100 600");
    run(CodiceComandi::ServiziSelezione, "key Down Enter");
    EXPECT_EQ(answer(), "101 600");
    run(CodiceComandi::ServiziSelezione, "key Esc");
    EXPECT_EQ(answer(), "0");
}

TEST_F(FoundFiles, DeletionAsksFirstAndStopsWhenTheUserGivesUp) {
    const std::string choose = "key Down Down Enter ";
    for (const std::string file : {"C:\\UNO", "C:\\DUE", "C:\\DIR\\TRE"}) session.writeFile(file, "x");
    select({"C:\\UNO", "A:\\FUORI", "C:\\DUE"});
    run(CodiceComandi::ServiziSelezione, choose + "n");
    EXPECT_TRUE(session.exists("C:\\UNO"));
    // UNO is deleted first, then FUORI on drive A fails and Esc stops there. What is gone stays
    // gone, and DUE, next in line, is not touched.
    const auto givenUp = run(CodiceComandi::ServiziSelezione, choose + "s Esc");
    EXPECT_TRUE(givenUp.said("interrotta") && !givenUp.said("cancellàti")) << givenUp;
    EXPECT_FALSE(session.exists("C:\\UNO"));
    EXPECT_TRUE(session.exists("C:\\DUE"));

    // DIR is a folder, made by writing TRE into it, and cannot be deleted as a file. That refusal
    // does not stop the rest, so DUE still goes.
    select({"C:\\DIR", "C:\\DUE"});
    const auto refused = run(CodiceComandi::ServiziSelezione, choose + "s");
    EXPECT_TRUE(refused.saidInOrder({"non possìbile", "cancellàti"})) << refused;
    EXPECT_FALSE(session.exists("C:\\DUE"));
}

}  // namespace
