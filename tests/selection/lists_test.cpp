// Reading and sorting folders, and the menu of a list.
#include "dialogs/MENU.h"
#include "filemanager/GANCISEL.h"
#include "filemanager/MENUELEN.h"
#include "filemanager/SERVCART.h"
#include "tests/selection/fixture.h"
#include "tests/support/host_files.h"

namespace {

// Reads folders into numbered lists, sorts them and drives the list menus with scripted keys.
// LeggiCartella puts files in list n and folders in list n + 10. The marks are a string with one
// character per entry, s for selected and a for hidden, so a sort must move them together with the
// entries. ApriFileInLettura and GancioElencoCompresso are defined here, which lets the tests
// record the file to be read and supply an archive's contents.
std::string fileRead;

// The sizes and extensions give each sort its own order: A B C by name, B A C by length, C A B by
// extension.
class FileList : public Selection {
protected:
    FileList() {
        pc.writeFile("C:\\DOC\\A.TXT", Spazi(300));
        pc.writeFile("C:\\DOC\\B.TXT", Spazi(100));
        pc.writeFile("C:\\DOC\\C.DOC", Spazi(1200));
        LeggiCartella("C:\\DOC", 1);
    }
    // Returns the key that closed the menu. The list outlives the call, so marks and order carry
    // over to the next run.
    CodiceTasto run(const std::string& script) {
        pc.script(script);
        return MenuElencoFile(list);
    }

    // The number must match the list filled in the constructor; 11 holds the folders of the same
    // place.
    SceltaElenco list{.elenco = 1, .titolo = "Lista.", .luogo = {"C", ":\\DOC"}, .multipla = true};
};

using Listing = Selection;

}  // namespace

void ApriFileInLettura(std::string_view nome) {
    fileRead = nome;
}

// Ignores the archive's path and supplies one entry in the fixed form: eight characters of name, a
// blank and three of extension.
void GancioElencoCompresso(std::string_view, int elenco) {
    RiempiElenco(elenco, {{"DENTRO   TXT"}});
}

TEST_F(Listing, EachFilterKeepsItsFilesAndEveryFolder) {
    files({"C:\\D\\A.COM", "C:\\D\\B.BAT", "C:\\D\\C.DBF", "C:\\D\\EXE", "C:\\D\\H.EXE", "C:\\D\\Z.ZIP",
           "C:\\D\\SUB\\X"});
    machine::files::setAttributes("C:\\D\\H.EXE", machine::attribute::hidden);
    // Shared variable that the FileDati filter compares with, so that case keeps B.BAT alone.
    NomeFiltro = "B.BAT";
    // Programmi keeps the file called just EXE, which has no extension, but drops the hidden H.EXE
    // that Tutti still lists.
    const std::pair<Filtro, const char*> cases[] = {{Filtro::Tutti, "A.COM B.BAT C.DBF EXE H.EXE Z.ZIP"},
                                                    {Filtro::Programmi, "A.COM B.BAT EXE"},
                                                    {Filtro::Testi, "B.BAT C.DBF Z.ZIP"},
                                                    {Filtro::Archivi, "C.DBF"},
                                                    {Filtro::FileDati, "B.BAT"},
                                                    {Filtro::Compressi, "Z.ZIP"},
                                                    {Filtro::ConParola, ""}};
    for (const auto& [filter, kept] : cases) {
        ASSERT_TRUE(LeggiCartella("C:\\D", 2, filter));
        EXPECT_EQ(names(2), kept);
        EXPECT_EQ(names(12), "SUB");
    }
    // The angle brackets enclose an archive, so the entries come from GancioElencoCompresso. The
    // folder list must be emptied too, or SUB would still follow the name.
    EXPECT_TRUE(LeggiCartella("C<:\\D\\Z.ZIP>:\\", 2));
    EXPECT_EQ(names(2) + names(12), "DENTRO.TXT");
}

TEST_F(Listing, LongAndAccentedHostNamesLeadBackToTheirFiles) {
    const std::string folder = pc.hostFolder() + "/D/";
    // These two names differ only in their last character before the extension, so shortening must
    // not give both the same entry.
    support::writeHostFile(folder + "Relazione finale 1.testo", "uno");
    support::writeHostFile(folder + "Relazione finale 2.testo", "due");
    support::writeHostFile(folder + "citt\xC3\xA0.txt", "tre");
    ASSERT_TRUE(LeggiCartella("C:\\D\\", 0));
    Texts contents;
    // Goes back from each listed name to the host file; a name that leads nowhere would show up as
    // a question mark.
    for (const VoceElenco& entry : Elenco(0))
        contents.push_back(LeggiInteroFile(NomeCompleto("C:\\D", entry.nome)).value_or("?"));
    EXPECT_THAT(contents, testing::UnorderedElementsAre("uno", "due", "tre"));
}

TEST_F(Listing, AMissingFolderOrDiskIsAnnouncedAndLeavesNoOldEntries) {
    // Fills the lists first, so that the failed reading below has old entries to clear.
    LeggiCartella("C:\\", 0);
    EXPECT_FALSE(LeggiCartella("C:\\MANCA", 0));
    EXPECT_TRUE(Interrotto);
    EXPECT_EQ(ContaVoci(10), 0);
    EXPECT_THAT(heard(), HasSubstr("MANCA, non esiste"));

    pc.script("key Space Esc");
    EXPECT_FALSE(LeggiCartella("A:\\", 0));
    EXPECT_THAT(heard(), HasSubstr("Disco non pronto"));
    pc.insert('A');
    EXPECT_TRUE(LeggiCartella("A:\\", 0));
    EXPECT_EQ(VoceDiUnaCartella("A:\\").nome, Spazi(12));
}

TEST_F(Listing, EverySortKeyMovesTheStatesAlong) {
    // The sixth character of each name identifies its entry. X and Y tie on length, X and W on
    // extension, and the full name decides. The date 0x9000 must sort last, so dates are compared
    // as unsigned numbers.
    const std::vector<VoceElenco> entries{{"D:\\A\\Z.AAA", 2, {0x9000, 1}, 5'000'000'000},
                                          {"C:\\B\\Y.CCC", 32, {0x2000, 9}, 10},
                                          {"C:\\A\\X.BBB", 1, {0x2001, 0}, 10},
                                          {"C:\\C\\W.BBB", 0, {0x2000, 8}, 4'500'000'000}};
    const std::pair<Ordinamento, std::string> cases[] = {
        {Ordinamento::Nessuno, "ZYXW"},         {Ordinamento::Nome, "XYWZ"},
        {Ordinamento::Lunghezza, "XYWZ"},       {Ordinamento::DataOra, "WYXZ"},
        {Ordinamento::Estensione, "ZXWY"},      {Ordinamento::Attributo, "WXZY"},
        {Ordinamento::NomeDopoPercorso, "WXYZ"}};
    for (const auto& [key, order] : cases) {
        RiempiElenco(0, entries);
        // Each entry's state is its own letter, so after the sort the states must spell the same
        // order as the entries.
        StatoVoci states = "ZYXW";
        EXPECT_TRUE(OrdinaElenco(0, key, &states));
        std::string sorted;
        for (const VoceElenco& entry : Elenco(0)) sorted += entry.nome[5];
        EXPECT_EQ(sorted, order);
        EXPECT_EQ(states, order);
    }
}

TEST_F(Listing, EscStopsASortWithoutLosingAnEntry) {
    std::vector<VoceElenco> entries;
    for (int i = 99; i > 9; --i) entries.push_back({NomeInFormatoFisso(Cifre(i))});
    RiempiElenco(0, entries);
    pc.script("now Esc");
    EXPECT_FALSE(OrdinaElenco(0, Ordinamento::Nome));
    EXPECT_THAT(heard(), HasSubstr("Interruzione"));
    // The entries run from 99 down to 10, so a finished sort would have put 10 first. The next
    // check finds all of them still present.
    EXPECT_NE(NomeVoceElenco(0, 1), "10");
    EXPECT_THAT(Elenco(0), testing::UnorderedElementsAreArray(entries));
}

TEST_F(FileList, ASelectionByPatternFollowsItsFilesThroughASort) {
    // Alt+B tells the total, 300 + 100 + 1200 = 1600. After the sort by length, Shift+F10 counts
    // the two marked files, 100 + 300 = 400.
    EXPECT_EQ(run("key Alt+B\ntype +\n" + entering("*.TXT") + "key Shift+F6 Shift+F10\ntype -\n" +
                  entering("*.DOC") + "key Enter"),
              Tasto::Invio);
    EXPECT_THAT(heard(),
                testing::ContainsRegex(": 1600.*Inseriti 2.*selezionati: 400.*Nessun .* disinserito"));
    EXPECT_EQ(names(1), "B.TXT A.TXT C.DOC");
    EXPECT_EQ(list.stato, "ss ");
    EXPECT_EQ(list.ordinamento, Ordinamento::Lunghezza);
}

TEST_F(FileList, EscAfterASortLeavesTheMarksOnTheSameFiles) {
    // A is selected and C hidden. Sorting by extension gives C A B, hence "as ", and Esc does not
    // undo it.
    list.stato = "s a";
    EXPECT_EQ(run("key Shift+F8 Esc"), Tasto::Esc);
    EXPECT_EQ(names(1), "C.DOC A.TXT B.TXT");
    EXPECT_EQ(list.stato, "as ");
}

TEST_F(FileList, TheReversedTestSparesHiddenEntries) {
    list.stato = " a ";
    // Shift+F5 confirms the pattern in reverse: B and C do not match A*.*, but B is hidden, so
    // only C is marked.
    run("type +\ntype A*.*\nkey Shift+F5 Enter");
    EXPECT_EQ(list.stato, " as");
    EXPECT_THAT(heard(), HasSubstr("Inserito un"));
    // An empty pattern takes every entry that is not hidden.
    run("type +\nkey Ctrl+Y Enter Enter");
    EXPECT_EQ(list.stato, "sas");
    EXPECT_THAT(heard(), HasSubstr("Inseriti tutti"));
}

TEST_F(FileList, PlainMenusHaveTheirOwnPatternRule) {
    // Case is ignored and the pattern covers the whole text. A?C also takes the shorter Ab, but
    // not the longer Abcd.
    const char* cases[][2] = {
        {"abc*", "s   s"}, {"*bc", "ss   "}, {"*BC*", "ss  s"}, {"A?C", "s s  "}, {"**", "sssss"}};
    for (const auto& [key, states] : cases) {
        Menu menu{
            .titolo = "Prova", .voci = {"Abc", "Xabc", "Ab", "Zeta", "Abcd"}, .modo = ModoMenu::Selezione};
        pc.script("type +\n" + entering(key) + "key Enter");
        ScegliVoceMenu(menu);
        EXPECT_EQ(menu.stato, states) << key;
    }
}

TEST_F(FileList, ASingleChoiceStartsOnTheNameGivenAndCanBeRead) {
    list.multipla = false;
    list.nome = "b.txt";
    EXPECT_EQ(run("key Shift+F9 Down Enter"), Tasto::Invio);
    EXPECT_EQ(fileRead, "C:\\DOC\\B.TXT");
    EXPECT_EQ(list.nome, "C.DOC");
    EXPECT_EQ(run("type ."), Tasto::Carattere);
    EXPECT_EQ(RichiestaNavigazione, Risalita::Precedente);
}

TEST_F(FileList, FoldersAreOrderedByWhatTheyHold) {
    pc.writeFile("C:\\DOC\\GRANDE\\SUB\\X", Spazi(90));
    pc.writeFile("C:\\DOC\\PICCOLA\\X", Spazi(7));
    LeggiCartella("C:\\DOC", 1);
    list.elenco = 11;
    // GRANDE has no file of its own, so its 90 bytes come from SUB: both the order and the spoken
    // total include subfolders.
    run("key Shift+F6 Down Shift+F4 Esc");
    EXPECT_EQ(names(11), "PICCOLA GRANDE");
    EXPECT_THAT(heard(), HasSubstr("totali: 90"));
}

TEST_F(FileList, APatternShowsOnlyItsFilesAlsoOnADiskJustInserted) {
    pc.insert('A');
    files({"A:\\D\\A.DOC", "A:\\D\\B.TXT", "A:\\D\\C.TXT"});
    pc.insert('A', {.hostFolder = pc.hostFolder('A')});
    list.luogo = {"A", ":\\D"};
    // The star marks the files shown. A.DOC does not match the pattern and comes back blank, not
    // as hidden.
    pc.script("type *\nkey Enter");
    EXPECT_TRUE(ScegliFileConChiave(list, "*.txt"));
    EXPECT_EQ(list.stato, " ss");

    pc.script("type \\");
    EXPECT_FALSE(ScegliFileConChiave(list, "*.TXT"));
    EXPECT_EQ(RichiestaNavigazione, Risalita::Nessuna);
    EXPECT_FALSE(ScegliFileConChiave(list, "*.ZIP"));
    EXPECT_THAT(heard(), HasSubstr("corrisponde a"));
}

TEST_F(FileList, TheExtensionMenuHidesTheOtherFiles) {
    files({"C:\\DOC\\LEGGIMI", "C:\\DOC\\S.WAV"});
    LeggiCartella("C:\\DOC", 1);
    // The menu offers DOC, TXT, Vuota and WAV. With nothing marked, Enter takes the current item,
    // TXT, and the other three files become hidden.
    pc.script("key Down F4 Enter");
    auto chosen = MenuEstensioni("C:\\DOC", 1);
    EXPECT_EQ(chosen.value().stato, "  aaa");
    EXPECT_EQ(chosen->frase, "estensione: TXT");
    EXPECT_THAT(heard(), HasSubstr("A.TXT. B.TXT"));

    // Marks all but TXT. Vuota stands for files without an extension, here LEGGIMI.
    pc.script("key Space Down Down Space Down Space Enter");
    chosen = MenuEstensioni("C:\\DOC", 1);
    EXPECT_EQ(chosen.value().stato, "aa   ");
    EXPECT_EQ(chosen->frase, "estensioni: DOC;Vuota;WAV");
}
