// Copying and moving, line files, and the list of loaded documents.

#include <sys/resource.h>

#include <filesystem>

#include "dialogs/AVVISI.h"
#include "dialogs/CARICATI.h"
#include "dialogs/FILESEQ.h"
#include "dialogs/GANCI.h"
#include "dialogs/SUBFILE.h"
#include "dialogs/SUBSYS.h"
#include "speech/TASTI.h"
#include "tests/services/fixture.h"
#include "tests/support/host_files.h"

namespace {

// Filled by the hook below, which can only reach the tests through a variable of the file.
std::vector<std::int64_t> progress;

}  // namespace

// Stands outside the unnamed namespace because the copying code, in another unit, has to link to
// it.
void GancioCopiaSposta(bool, std::int64_t fatti, std::int64_t) {
    progress.push_back(fatti);
}

namespace {

using namespace std::string_literals;
using namespace Destinazione;
using machine::File;
using machine::OpenMode;
using testing::ElementsAre;
using testing::HasSubstr;

// Helpers for comparing files before and after an operation. The assertion in the first one needs
// a function that returns void, and a failure there leaves the helper but not the test that called
// it.
class Files : public StartedProgram {
protected:
    void mark(std::string_view path, machine::Attributes attributes) {
        ASSERT_EQ(machine::files::setAttributes(path, attributes), machine::DosError::none);
    }
    // An absent file reads as "missing", so it can't be confused with an empty one.
    std::string content(std::string_view path) { return pc.exists(path) ? pc.readFile(path) : "missing"; }
};

TEST_F(Files, ACopyGoesWhereItIsTold) {
    // 1 January 1990, a date that a file written during the test would not get by itself.
    const machine::FileStamp old{.date = 10 << 9 | 1 << 5 | 1};
    pc.writeFile("C:\\A", "abcd");
    File::open("C:\\A", OpenMode::readWrite)->setStamp(old);
    const struct {
        std::string before;
        std::int64_t from, to, count;
        Esito result;
        std::string after;
        bool dated = false;
    } cases[] = {{"123456", 1, Crea, -1, Esito::Fatto, "abcd", true},
                 {"123456", 1, CreaSeAssente, -1, Esito::GiaEsistente, "123456"},
                 {"", 1, CreaSeAssente, -1, Esito::Fatto, "abcd", true},
                 {"missing", 1, InCoda, -1, Esito::Fatto, "abcd", true},
                 {"12", 1, InCoda, -1, Esito::Fatto, "12abcd"},
                 {"123456", 2, 3, 2, Esito::Fatto, "12bc56"},
                 {"missing", 1, 1, -1, Esito::NonScritto, "missing"},
                 {"12", 3, Crea, 5, Esito::NonLetto, "12"}};
    for (const auto& [before, from, to, count, result, after, dated] : cases) {
        machine::files::remove("C:\\B");
        if (before != "missing") pc.writeFile("C:\\B", before);
        CopiaFile({.origine = "C:\\A",
                   .daPosizione = from,
                   .destinazione = "C:\\B",
                   .aPosizione = to,
                   .quanti = count});
        EXPECT_EQ(std::pair(EsitoFile, content("C:\\B")), std::pair(result, after));
        EXPECT_EQ(machine::files::info("C:\\B")->stamp == old, dated) << after;
    }
    // Source and target are one open file. The copy takes the four bytes that were there when it
    // began, rather than chasing the end that it moves, and leaves the file open for its owner.
    auto both = *File::open("C:\\A", OpenMode::readWrite);
    CopiaFile({.fileOrigine = &both, .fileDestinazione = &both, .aPosizione = InCoda});
    EXPECT_EQ(pc.readFile("C:\\A"), "abcdabcd");
    EXPECT_TRUE(both.isOpen());
}

TEST_F(Files, AFailedCopyHarmsNeitherFile) {
    pc.insert('A', {.readOnly = true});
    // Each file contains its own path, so one overwritten with another would show.
    for (const char* name : {"C:\\A", "C:\\B", "C:\\RO"}) pc.writeFile(name, name);
    mark("C:\\RO", machine::attribute::readOnly);
    // "\tmp\..\a" is C:\A written another way. Copying a file onto itself has to be recognized
    // however the path is spelled, because emptying the target would destroy the source.
    const std::tuple<const char*, const char*, Esito> cases[] = {{"C:\\MANCA", "C:\\B", Esito::NonLetto},
                                                                 {"C:\\A", "\\tmp\\..\\a", Esito::NonScritto},
                                                                 {"C:\\A", "C:\\RO", Esito::AccessoNegato},
                                                                 {"C:\\A", "A:\\A", Esito::DiscoProtetto},
                                                                 {"C:\\A", "C:\\NO\\A", Esito::NonScritto}};
    for (const auto& [source, target, result] : cases)
        EXPECT_EQ(CopiaFile({.origine = source, .destinazione = target}), result) << target;
    for (const char* name : {"C:\\A", "C:\\B", "C:\\RO"}) EXPECT_EQ(pc.readFile(name), name);
    // CopiaFile reports by its result alone; speaking is left to its callers, as the moves further
    // down do.
    EXPECT_EQ(said(), "");
}

TEST_F(Files, ALargeCopyReportsProgressAndKeepsItsLongName) {
    // The running size is the content, so blocks that were swapped or repeated would not compare
    // equal.
    std::string bytes;
    while (bytes.size() < 700'000) bytes += Cifre(bytes.size());
    // Written from the host, since the long name could not be given through a DOS path. The copy
    // is then asked for by the short alias and must still carry the long name along.
    support::writeHostFile(pc.hostFolder() + "/Lettera a Maria.txt", bytes);
    const std::string alias = machine::files::shortName("Lettera a Maria.txt");
    // Progress is counted over a whole series: with 5 bytes already copied, the last report is 5
    // plus the size of this file.
    ByteCopiati = 5;
    ByteTotali = 1'000'000;
    EXPECT_EQ(CopiaFile({.origine = "C:\\" + alias, .destinazione = "C:\\TMP\\" + alias}), Esito::Fatto);
    EXPECT_TRUE(pc.readFile("C:\\TMP\\" + alias) == bytes);
    EXPECT_EQ(*machine::files::longName("C:\\TMP\\" + alias), "Lettera a Maria.txt");
    ASSERT_GT(progress.size(), 1u);
    EXPECT_EQ(progress.back(), 5 + Lunghezza(bytes));
}

TEST_F(Files, AWorkFileGivenUpOnceItsDisketteIsOutLeavesTheNextOneAlone) {
    pc.insert('A');
    pc.writeFile("A:\\X", "old");
    std::string name;
    {
        // The work file is dropped when this block ends, and by then another diskette is in the
        // drive. A file there with the same name belongs to someone else, so the name alone must
        // not be enough to delete it.
        FileDiLavoro lavoro("A:\\X");
        ASSERT_TRUE(lavoro.Scrivi("new"));
        for (const auto& entry : std::filesystem::directory_iterator(pc.hostFolder('A')))
            if (machine::files::isWorkFileName(entry.path().filename().native()))
                name = entry.path().filename();
        ASSERT_FALSE(name.empty());
        pc.insert('A');
        pc.writeFile("A:\\" + name, "theirs");
    }
    EXPECT_EQ(content("A:\\" + name), "theirs");
}

TEST_F(Files, AMoveRemovesItsSourceOnlyWhenItArrived) {
    // The diskette holds 4096 bytes, so the 10 of the third row fit and the 9000 of the last do
    // not.
    pc.insert('A', {.capacity = 4096});
    pc.writeFile("C:\\PIENO", "altro");
    pc.writeFile("C:\\VUOTO", "");
    // The message column also decides the outcome: a row with a message must fail, keep its source
    // and say why. An existing target that already has bytes, such as PIENO, is not replaced.
    const std::tuple<int, const char*, const char*> cases[] = {{10, "C:\\TMP\\B", ""},
                                                               {10, "VUOTO", ""},
                                                               {10, "A:\\B", ""},
                                                               {10, "C:\\PIENO", "scrìvere sul disco: C"},
                                                               {9000, "a:\\C", "A è completaménte pieno"}};
    for (const auto& [size, target, message] : cases) {
        const bool moves = !*message;
        pc.writeFile("C:\\A", Spazi(size));
        // Starts from a failure, so that success has to be set by the move itself.
        EsitoFile = Esito::NonLetto;
        SpostaFile("C:\\A", target);
        EXPECT_EQ(EsitoFile, moves ? Esito::Fatto : Esito::NonScritto) << target;
        EXPECT_EQ(content(moves ? target : "C:\\A"), Spazi(size));
        EXPECT_EQ(pc.exists("C:\\A"), !moves);
        EXPECT_THAT(said(), HasSubstr(message));
    }
    EXPECT_EQ(pc.readFile("C:\\PIENO"), "altro");
    EXPECT_EQ(SpazioDisco('A').totale, 4096);
    // A drive that isn't there gives -1, which keeps it apart from a full disk with 0 bytes free.
    EXPECT_EQ(SpazioLiberoDisco('Q'), -1);
}

// A pattern without a path works in the current folder, so C:\A.TMP stays. The refusal on the
// read-only R.TMP shows in the result although the other two were deleted.
TEST_F(Files, DeletingByPatternTakesHiddenFilesAndTellsOfFailures) {
    for (const char* name :
         {"C:\\A.TMP", "C:\\TMP\\A.TMP", "C:\\TMP\\H.TMP", "C:\\TMP\\R.TMP", "C:\\TMP\\A.TXT"})
        pc.writeFile(name, "x");
    mark("C:\\TMP\\H.TMP", machine::attribute::hidden);
    mark("C:\\TMP\\R.TMP", machine::attribute::readOnly);
    machine::drives::changeFolder("C:\\TMP");
    CancellaFileCorrispondenti("*.TMP");
    EXPECT_EQ(EsitoFile, Esito::AccessoNegato);
    EXPECT_FALSE(pc.exists("C:\\TMP\\A.TMP") || pc.exists("C:\\TMP\\H.TMP"));
    EXPECT_TRUE(pc.exists("C:\\A.TMP") && pc.exists("C:\\TMP\\A.TXT"));
    // Finding nothing to delete is a success and replaces the earlier error.
    CancellaFileCorrispondenti("C:\\TMP\\*.BAK");
    EXPECT_EQ(EsitoFile, Esito::Fatto);
}

TEST_F(Files, RecordsShiftAndAPageBreakIsAddedOnce) {
    pc.writeFile("C:\\A", "aabbcc");
    auto file = *File::open("C:\\A", OpenMode::readWrite);
    // The records of two bytes after the first move back by one place. The file is not shortened,
    // so the last record, "cc", is there twice.
    EXPECT_EQ(TraslaRecord(file, 2, 0, -1, 2), Esito::Fatto);
    // The second call sees the form feed at the end and adds no other.
    AggiungiSaltoPagina("C:\\A");
    AggiungiSaltoPagina("C:\\A");
    EXPECT_EQ(pc.readFile("C:\\A"), "bbcccc\f");
}

TEST_F(Files, TooManyOpenFilesAreExplainedUntilAKeyIsPressed) {
    pc.writeFile("C:\\A.TXT", "a");
    // One Enter is for the message shown in advance, the other for the one that explains the
    // error. The script must be used up at the end, which proves that both waited.
    pc.script("key Enter Enter");
    // The sanitizer needs descriptors of its own the first time that it meets each device.
    SegnaleErrore();
    MostraMessaggio("Prova", Voce::Corrente, Attesa::Tasto);
    rlimit usual{};
    getrlimit(RLIMIT_NOFILE, &usual);
    // A soft limit of 0 stops new files from being opened and leaves open ones alone. The hard
    // limit is kept, or the usual value could not be restored.
    const rlimit none{0, usual.rlim_max};
    setrlimit(RLIMIT_NOFILE, &none);
    const auto error = ApriFileDos("C:\\A.TXT", OpenMode::read).error();
    // Restored before the checks, which may need to open files themselves.
    setrlimit(RLIMIT_NOFILE, &usual);
    EXPECT_EQ(error, machine::DosError::tooManyOpenFiles);
    EXPECT_THAT(said(), HasSubstr("malfunzionaménto per troppi"));
    EXPECT_TRUE(pc.scriptFinished());
}

TEST_F(Files, LinesEndOnlyAtCrLf) {
    // The results are the positions, from 1, where lines start at or after the given one. In the
    // second text the CR LF at 4 is an empty line and the next starts at 6; the lone CR and LF
    // belong to its content. Nothing starts after a final line end.
    EXPECT_THAT(CercaRighe("A\r\nB\r\n", 1), ElementsAre(1, 4));
    EXPECT_THAT(CercaRighe("A\r\n\r\nB\rC\nD", 4), ElementsAre(4, 6));
    EXPECT_THAT(CercaRighe("A\r\n", 4), ElementsAre());
    EXPECT_THAT(RigheDelTesto("A\r\n\r\nB\rC\nD"), ElementsAre("A", "", "B\rC\nD"));

    // The number before ">" is where to start, and a bare name is looked for in the MENU folder
    // with .MNU added.
    const auto menu = ApriFileMenu("5>TASTMEN2");
    EXPECT_EQ(menu.value().percorso + Cifre(menu->inizio), "C:\\NAVRO\\MENU\\TASTMEN2.MNU5");
    pc.writeFile("C:\\VUOTO", "");
    EXPECT_FALSE(ApriFileMenu("C:\\VUOTO") || ApriFileMenu("MANCA"));
}

TEST_F(Files, ALineIsReplacedOrTheFileStaysAsItWas) {
    pc.insert('A', {.capacity = 8192});
    pc.writeFile("A:\\AUSILO.TMP", "non mio");
    pc.writeFile("A:\\L", "\r\n\r\nuno\r\ndue\r\ntre\r\n");
    EXPECT_TRUE(SostituisciRiga("A:\\L", 2, std::nullopt));
    EXPECT_TRUE(SostituisciRiga("A:\\L", 2, "3"));
    EXPECT_FALSE(SostituisciRiga("A:\\L", 3, "4"));
    EXPECT_FALSE(SostituisciRiga("A:\\L", 1, Spazi(10'000)));
    EXPECT_EQ(pc.readFile("A:\\L"), "\r\n\r\nuno\r\n3\r\n");
    // The new content needs a second file for a while: it must not take over an existing
    // AUSILO.TMP, nor remain after a failure.
    EXPECT_EQ(pc.readFile("A:\\AUSILO.TMP"), "non mio");
    EXPECT_EQ(machine::files::find("A:\\*.*", 0)->size(), 2u);
}

TEST_F(Files, TheLoadedListKeepsItsFormatAndIsRefusedWhenDamaged) {
    const std::string file = PercorsoElencoArchivi();
    const std::string stored =
        "\x0D\x0A\0\1\0\r\nC:\\A.DBF\r\nTitolo\r\n\r\n 101  0  0  70000 -1  0  0  0  0  9 \r\nss\r\n"s;
    pc.writeFile("C:\\NAVRO\\TEMP\\ARCHVAR.TMP", stored);
    ElencoCaricati list = LeggiElencoCaricati(file).value();
    EXPECT_EQ(list.corrente, 1);
    EXPECT_THAT(list.documenti.at(0).numeri, ElementsAre(101, 0, 0, 70000, -1, 0, 0, 0, 0, 9));
    // Beyond the end of a list of one document; it is written as 1, so the file comes out byte for
    // byte as it was.
    list.corrente = 10;
    ASSERT_TRUE(ScriviElencoCaricati(file, list));
    EXPECT_EQ(pc.readFile(file), stored);

    // Cut inside the header, cut inside the line of numbers, and with nine numbers in place of
    // ten. Each is refused as a whole instead of giving a partly filled list.
    for (const auto& damaged : {stored.substr(0, 3), stored.substr(0, 30), Sostituisci(stored, " 9 ", "")}) {
        pc.writeFile(file, damaged);
        EXPECT_FALSE(LeggiElencoCaricati(file));
    }
}

}  // namespace
