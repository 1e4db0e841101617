// Paths, fixed names, patterns, the name check, and the files handed to other programs.
#include "dialogs/GANCI.h"
#include "filemanager/DOPONAVR.h"
#include "filemanager/ESTERNI.h"
#include "filemanager/FILESEL.h"
#include "filemanager/SUBFILE1.h"
#include "platform/drives.h"
#include "platform/process.h"
#include "speech/SINTESI.h"
#include "tests/selection/fixture.h"

using Names = Selection;
using Batch = Selection;
using HandOver = Selection;

// A path that gives no folder of its own is completed from the current one, so "B.TXT" lands in
// C:\LAVORO and "\B.TXT" at the root of the current drive. A leading ":\" with no letter also
// comes out on C:, the current drive here. "C:SUB\B" goes below the folder current on C:, while
// "A:B" uses the folder of A:, which is its root.
TEST_F(Names, PathsAreSplitAgainstTheCurrentFolder) {
    files({"C:\\LAVORO\\X"});
    machine::drives::changeFolder("C:\\LAVORO");
    const char* cases[][3] = {{"C:\\A\\B.TXT", "C:\\A", "B.TXT"},   {"\\B.TXT", "C:\\", "B.TXT"},
                              {":\\A\\B\\", "C:\\A\\B", ""},        {"B.TXT", "C:\\LAVORO", "B.TXT"},
                              {"C:SUB\\B", "C:\\LAVORO\\SUB", "B"}, {"A:B", "A:\\", "B"}};
    for (const auto& [path, folder, name] : cases) {
        EXPECT_EQ(DividiPercorso(path).luogo.Intero(), folder) << path;
        EXPECT_EQ(DividiPercorso(path).nome, name) << path;
    }
    // Folders are climbed here in the form without a drive letter. The parent of the root is the
    // root itself, so repeated climbing settles there.
    EXPECT_EQ(CartellaSuperiore(":\\A\\B"), ":\\A");
    EXPECT_EQ(CartellaSuperiore(":\\A"), Radice);
    EXPECT_EQ(CartellaSuperiore(Radice), Radice);
}

// Folder and entry are joined by the form of the entry. The 12-character form "LETTERA  TXT" has
// eight places for the name, one blank where the dot goes and three for the extension. An entry
// with a drive letter replaces the folder, but one that starts with ":\" is still put below it, so
// ":\LAVORI\TESTI" in ":\COPIE" becomes ":\COPIE\LAVORI\TESTI".
TEST_F(Names, AnEntryIsJoinedAsANameAndAPathWhole) {
    const char* cases[][3] = {{"C:\\DATI", "LETTERA  TXT", "C:\\DATI\\LETTERA.TXT"},
                              {"C:\\", "readme", "C:\\README"},
                              {"C:\\", "README      ", "C:\\README"},
                              {"C:\\DATI", "LETTERE\\MARZO.TXT", "C:\\DATI\\LETTERE\\MARZO.TXT"},
                              {":\\COPIE", ":\\LAVORI\\TESTI", ":\\COPIE\\LAVORI\\TESTI"},
                              {"C:\\DATI", "A:\\X.TXT", "A:\\X.TXT"}};
    for (const auto& [folder, entry, full] : cases) EXPECT_EQ(NomeCompleto(folder, entry), full);
    EXPECT_EQ(PercorsoCompleto({"C", "DOS"}, "A.B"), "C:\\DOS\\A.B");
    // The article is adapted to the noun that follows: "i" turns into "gli" before "archivi", and
    // "del" into "dell'", which joins the noun without a blank.
    EXPECT_EQ(ArticoloENome("i", Filtro::Archivi, true), "gli archivi");
    EXPECT_EQ(ArticoloENome("del", Filtro::Archivi), "dell'archivio");
    EXPECT_EQ(ArticoloENome("", Filtro::Compressi, true), "≡file compressi");
}

// The fixed form cuts as well as pads, so going there and back can lose letters: "RELAZIONE.DOCX"
// becomes "RELAZION DOC" and then "RELAZION.DOC". "A        C" has its C in the tenth place
// already, where the extension starts, and just gets its last two blanks.
TEST_F(Names, FixedFormsAndPatterns) {
    const char* forms[][3] = {{"autoexec.bat", "AUTOEXEC BAT", "AUTOEXEC.BAT"},
                              {"A", "A           ", "A"},
                              {"A        C", "A        C  ", "A.C"},
                              {"RELAZIONE.DOCX", "RELAZION DOC", "RELAZION.DOC"},
                              {"LUNGHISSIMO", "LUNGHISS    ", "LUNGHISS"}};
    for (const auto& [name, fixed, readable] : forms) {
        EXPECT_EQ(NomeInFormatoFisso(name), fixed);
        EXPECT_EQ(NomeDaFormatoFisso(fixed), readable);
    }
    EXPECT_EQ(ChiaveInFormatoFisso("a*x.t?t "), "A???????.T?T");
    // A question mark also matches a blank place, which is why "*.*" takes README and "*.T*" takes
    // NOTE.T. A pattern without a dot asks for a blank extension, so "*" refuses README.TXT. The
    // name may come in either form.
    const std::tuple<const char*, const char*, bool> matches[] = {
        {"*.*", "README", true},  {"*", "README", true},       {"*", "README.TXT", false},
        {"*.T*", "NOTE.T", true}, {"*.T*", "NOTE.DOC", false}, {"N?TE.TXT", "NOTE     TXT", true}};
    for (const auto& [pattern, name, match] : matches)
        EXPECT_EQ(NomeCorrispondeChiave(name, ChiaveInFormatoFisso(pattern)), match)
            << pattern << ' ' << name;
    EXPECT_EQ(ApplicaChiave("*.OLD", "LAVORO"), "LAVORO.OLD");
    EXPECT_EQ(ApplicaChiave("X??????? BAK", "NOTE     TXT"), "XOTE.BAK");
}

TEST_F(Names, EachFaultOfANameIsExplained) {
    using enum ErroreNome;
    // The type letters change what is allowed: with "F" a star is a fault, with "FJ" the wildcards
    // of "A?.*" pass, though a plus sign is still refused. With "D" a whole path is judged part by
    // part: ARCHIVIO.OLD fits, so the fault of the tenth row comes from the eleven letters of
    // NOVELETTERE.
    const std::tuple<std::string, const char*, ErroreNome, const char*> cases[] = {
        {"A.B.C", "D", TroppiPunti, "nome della cartèlla dalla sua estensiòne"},
        {"RELAZIONE.TXT", "F", NomeLungo, "gli otto caratteri"},
        {"LETTERA.DOCX", "F", EstensioneLunga, "i tre caratteri"},
        {" ", "F", Vuoto, "Immettere il nome"},
        {"C:PIPPO", "F", Carattere, "due punti, non è ammesso"},
        {"A*", "F", Carattere, "asterìsco"},
        {"A+B", "FJ", Carattere, "non è ammesso"},
        {"A\\B", "F", Carattere, "non è ammesso"},
        {"C:\\A:B", "D", DuePunti, "fuori posto"},
        {"C:\\ARCHIVIO.OLD\\NOVELETTERE", "D", NomeLungo, "Errore"},
        {"C:\\ARCHIVIO.OLD\\PIù\\", "D", Nessuno, ""},
        {"A?.*", "FJ", Nessuno, ""}};
    for (auto [name, type, fault, said] : cases) {
        EXPECT_EQ(ControllaNomeFile(name, type), fault) << name;
        EXPECT_THAT(heard(), HasSubstr(said)) << name;
    }
}

// The check can rewrite the value and move the cursor, both of which are passed in as variables.
// The answers must be queued before the call, because it asks while it runs.
TEST_F(Names, TheFieldCheckTidiesAcceptsAndRefuses) {
    std::string value = "C:\\MIA DIR\\A B";
    int cursor = 5;
    // One key for each blank in the path: after "s" the blank of "MIA DIR" becomes a dot, after
    // "n" the one of "A B" is dropped.
    pc.script("type sn");
    EXPECT_TRUE(GancioVerificaCampo(value, "FP", cursor));
    EXPECT_EQ(value, "C:\\MIA.DIR\\AB");
    EXPECT_THAT(heard(), HasSubstr("Lo spazio vuoto è stato eliminato"));

    // A path that stops at a backslash has no name in it. As a new name it is refused, with the
    // cursor sent back to 1 and the value left as it was; with "PJ" the same value is completed
    // with "*.*" and accepted.
    value = "C:\\DOC\\";
    EXPECT_FALSE(GancioVerificaCampo(value, CampoNuovoNome, cursor));
    EXPECT_EQ(cursor, 1);
    EXPECT_THAT(heard(), HasSubstr("Inizio campo"));
    EXPECT_TRUE(GancioVerificaCampo(value, "PJ", cursor));
    EXPECT_EQ(value, "C:\\DOC\\*.*");
}

TEST_F(Names, DatesArePackedWithYearsOfBothCenturies) {
    // The year since 1980 is shifted by 9 and the month by 5: 19, 12 and 31 give 0x279F. The time
    // holds hours shifted by 11, minutes by 5 and half the seconds, so 23, 59 and 29 give 0xBF7D.
    // Odd seconds can't be told apart in this form.
    EXPECT_EQ(ImpaccaDataOra("31-12-99", "23:59:58"), (machine::FileStamp{0x279F, 0xBF7D}));
    // Two-digit years are placed in a century: 99 above means 1999, 25 means 2025, stored as 45.
    EXPECT_EQ(ImpaccaDataOra("01-03-25", "00:00:00").date >> 9, 2025 - 1980);
}

TEST_F(Names, ProgramsAreLookedForHereAndThenAlongThePath) {
    // A blank entry between semicolons still counts and yields "\X.EXE", while the end of the list
    // after the last semicolon yields nothing. The backslash is added where the folder lacks one,
    // as for C:\DOS.
    machine::process::setVariable("PATH", "C:\\DOS; ;D:\\UTIL\\;");
    EXPECT_EQ(CandidatiProgramma("X.EXE"), (Texts{"X.EXE", "C:\\DOS\\X.EXE", "\\X.EXE", "D:\\UTIL\\X.EXE"}));
    pc.writeFile("C:\\DOS\\ED.COM", "");
    files({"C:\\DOS\\ED.EXE", "C:\\DOS\\ED.BAT"});
    // The .EXE is preferred even with a .COM of the same name beside it, unlike the order of DOS
    // itself, which tries .COM first.
    EXPECT_EQ(CercaProgrammaNelPath("ED"), "C:\\DOS\\ED.EXE");
    EXPECT_EQ(CercaProgrammaNelPath("NIENTE"), "");
}

// Writing the batch also ends the program, hence the expected exception: the lines run after it
// has gone. CD does not change the drive, so a drive line goes before each CD. CALL brings control
// back when the command is itself a batch, and without it the lines that stop the aid and name the
// program to restart would not be reached.
TEST_F(Batch, TheCommandRunsInTheUsersFolderBetweenTheAidsLines) {
    files({"C:\\LAVORO\\X"});
    machine::drives::changeFolder("C:\\LAVORO");
    listProgram("PARLA.BAT", "C:\\PARLA\\");
    ProgrammaCorrente = "QUIRDA";
    EXPECT_THROW(ScriviBatchUscita(" DEL *.BAK ", Ausilio::Parla), support::ProgramEnded);
    EXPECT_EQ(pc.readFile("C:\\NAVRO\\DOPONAVR.BAT"),
              TestoDelleRighe({"@ ECHO OFF", "C:", "CD \\PARLA", "CALL PARLA", "C:", "CD \\LAVORO",
                               "CALL DEL *.BAK", "PAUSE", "C:", "CD \\PARLA", "C:\\PARLA\\XPARLA 0",
                               "C:", "CD \\LAVORO", "SET NAVROPROG=QUIRDA"}));
    EXPECT_TRUE(pc.exists("C:\\NAVRO\\RIAUDIO.TMP"));
}

TEST_F(Batch, TheLinesAroundTheCommand) {
    // Drops the opening echo line and the closing three, which return to the user's folder and set
    // NAVROPROG, leaving the part that depends on the command and the aid.
    const auto middle = [](const char* command, Ausilio aid = Ausilio::Nessuno) {
        const Texts lines = RigheBatchUscita(command, aid);
        return Texts(lines.begin() + 1, lines.end() - 3);
    };
    files({"C:\\GIOCHI%\\X.EXE"});
    // A command without a path runs where the user is, while one with a path first moves to the
    // program's folder. Percent signs are doubled because the batch interpreter would take a
    // single one as the start of a variable.
    EXPECT_EQ(middle("COPY A.TXT B:\\"), Texts{"CALL COPY A.TXT B:\\"});
    EXPECT_EQ(middle("C:\\G\\T.EXE /L"), (Texts{"C:", "CD C:\\G", "CALL C:\\G\\T.EXE /L"}));
    EXPECT_EQ(middle("GIOCHI%\\X /L"), (Texts{"C:", "CD C:\\GIOCHI%%", "CALL C:\\GIOCHI%%\\X /L"}));
    EXPECT_EQ(middle("DIR", Ausilio::Picivox), (Texts{"CALL DIR", "PAUSE"}));
    // The set-up grows from here, so the order of these steps matters: the same command first had
    // no aid program listed, now has one with its start and end calls, and below has two batches
    // that take the place of those calls.
    listProgram("RUN.COM", "C:\\");
    EXPECT_EQ(middle("DIR", Ausilio::Picivox), (Texts{"C:", "CD \\", "CALL AUTO", "C:", "CD \\", "CALL DIR",
                                                      "PAUSE", "C:", "CD \\", "CALL END"}));
    files({"C:\\NAVRO\\AUSILI.BAT", "C:\\NAVRO\\NOAUSILI.BAT"});
    EXPECT_EQ(middle("DIR", Ausilio::Picivox), (Texts{"CALL C:\\NAVRO\\AUSILI.BAT", "C:", "CD \\", "CALL DIR",
                                                      "PAUSE", "CALL C:\\NAVRO\\NOAUSILI.BAT"}));
}

TEST_F(HandOver, TheSelectedFilesListSurvivesLineEndsInItsBytes) {
    // The numbers are chosen for their bytes: 0x0A0D is stored as CR LF, so a reader that split
    // the data at line ends would cut the record in the middle.
    RiempiElenco(
        1, {{"A        TXT", 32, {0x0A0D, 0x1A00}, 0x0A0D}, {"B           "}, {"C        DOC", 1, {}, 7}});
    // The marks "s s" pick the first and third entries, so B is left out of both files.
    ASSERT_TRUE(ScriviFileSelezionati(ListaDeiSelezionati({"C", ":\\D"}, 1, "s s")));
    // Positions count from 1. The first record takes 10 bytes of path, 2 of line end, 1 of
    // attributes, 4 of time and date and 4 of length, 21 in all, so the second starts at 22. The
    // time is stored before the date.
    EXPECT_EQ(pc.readFile("C:\\TMP\\FILESEL.PUN"), Byte32(1) + Byte32(22));
    EXPECT_EQ(pc.readFile("C:\\TMP\\FILESEL.DAT").substr(0, 21),
              "C:\\D\\A.TXT\r\n " + Byte16(0x1A00) + Byte16(0x0A0D) + Byte32(0x0A0D));

    SorgenteVoci list = LeggiFileSelezionati();
    ASSERT_EQ(list.Conta(), 2);
    // Sorted by length, the 7 bytes of C.DOC come before the 2573 of A.TXT, which is therefore
    // looked for in second place.
    EXPECT_TRUE(OrdinaElenco(list, Ordinamento::Lunghezza));
    EXPECT_EQ(FileDellaLista(list, 2), (VoceElenco{"C:\\D\\A.TXT", 32, {0x0A0D, 0x1A00}, 0x0A0D}));
    EliminaListaFileSelezionati();
    EXPECT_EQ(LeggiFileSelezionati().Conta(), 0);
}

// The state overwrites bytes from the fourth on, without changing the length: "012" and "89" keep
// their places. A file that starts with "#!" is left alone yet counts as success, and an absent
// one gives false and is not created.
TEST_F(HandOver, OnlyAnExistingMarkerIsPatchedWithTheSpeechState) {
    pc.writeFile("C:\\NAVRO\\UNO.COM", "0123456789");
    pc.writeFile("C:\\NAVRO\\DUE.COM", "#!/bin/sh\n");
    EXPECT_TRUE(ScriviStatoSintesi("UNO.COM", "ab"));
    EXPECT_TRUE(ScriviStatoSintesi("DUE.COM"));
    EXPECT_FALSE(ScriviStatoSintesi("TRE.COM"));
    EXPECT_EQ(pc.readFile("C:\\NAVRO\\UNO.COM"), "012" + StatoSintesi() + "ab89");
    EXPECT_EQ(pc.readFile("C:\\NAVRO\\DUE.COM"), "#!/bin/sh\n");
    EXPECT_FALSE(pc.exists("C:\\NAVRO\\TRE.COM"));
}
