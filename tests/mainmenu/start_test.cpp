/*
 * What happens between starting the suite and standing in the main menu, and again on leaving it,
 * is followed here: settings, temporary folders, command-line words, waiting messages and
 * reminders. Files are prepared before a run, or damaged in the middle of one by a replaced
 * RUBRICA, so that the menu finds them when it comes back. The outcome is read from the speech,
 * from the run's status and from what was handed to the next program. Questions come in a fixed
 * order, so the letters in each script have to match it.
 */
#include "tests/mainmenu/fixture.h"
#include "tests/support/host_files.h"
#include "tests/support/pseudo_terminal.h"

namespace {

using support::Run;
using Start = MainMenuTest;

// Dates are whole numbers in the order year, month, day, so they compare correctly even across the
// end of February. The reminders are run without --clock, so today has to be the session's own
// date.
constexpr int yesterday = 20250228, today = 20250301, tomorrow = 20250302;

// Builds one agenda record with its fields in file order: date, kind, 90 characters of text, date
// of notice and a one-letter status. A notice of 0 means none.
std::string record(int date, int kind, int notice = 0, char status = ' ') {
    return Byte32(date) + Byte16(kind) + std::string(90, 'x') + Byte32(notice) + status;
}
// The deadline is -1. An appointment need not be 0: the reminders also use 7 for one.
constexpr int appointment = 0, deadline = -1;

}  // namespace

TEST(FirstStart, TalksLeavesCleanlyAndKeepsTheSettings) {
    // This test has its own session, without the fixture's empty paths table, because the first
    // start must make the table itself.
    support::Session session(0);
    session.writeFile("C:\\TMP\\X.TMP", "x");
    session.writeFile("C:\\TMP\\X.TXT", "x");
    auto run = session.run("until Benvenuto\nnow Esc\nkey s\n" + choose(6) + "key Esc Esc Esc s");
    EXPECT_TRUE(run.saidInOrder({"Attendere,", "Attuàle livéllo di assistènza: 1.", "Benvenuto",
                                 "Domànda: Conférmi il livello 1?", "Ricòrdati che", "insième al tasto: F 1.",
                                 "19 voci, intitolato: Menù principale", "1, Agènda", "Menù calcolatore",
                                 "6, Calcolatore", "Domànda: Conférmi di voler uscire dal programma?",
                                 "èsse, per sì; ènne, per no.", "Fine programma. Ritorno al DOS."}))
        << run;
    EXPECT_FALSE(run.said("Attenzi")) << run;
    EXPECT_EQ(run.status, Run::userLeft);
    EXPECT_EQ(Sostituisci(session.readFile(configuration), FineRiga, "|"),
              " 2 | 1 | 10 | 10 | 1 | 49 | 1 | 1 || 0 | 80 | 0 | 0 | 0 |");
    // The search on first start has filled the table, each name padded to 11 characters.
    EXPECT_TRUE(Contiene(session.readFile(pathsTable), "\r\nPKZIP.EXE  \2C:\\DOS\\\r\n"));
    EXPECT_FALSE(session.exists("C:\\TMP\\X.TMP"));
    EXPECT_TRUE(session.exists("C:\\TMP\\X.TXT"));

    // Esc at the level question asks about leaving. The first n returns to the level question, the
    // second refuses level 1, and Down Enter picks level 2.
    run = session.run("key Esc n n Down Enter");
    EXPECT_TRUE(run.saidInOrder({"livéllo di assistènza: 1.", "voler uscire", "Conférmi il livello 1",
                                 "Scègli quale livèllo", "Còntrol, F 3.", "Menù principale"}))
        << run;
    EXPECT_FALSE(run.said("Attendere,") || run.said("Ricòrdati")) << run;
    run = session.run("");
    EXPECT_TRUE(run.saidInOrder({"livéllo di assistènza: 2.", "Menù principale", "Calcolatore"})) << run;
    EXPECT_FALSE(run.said("Benvenuto")) << run;
}

TEST_F(Start, OnlyAnUnreadableConfigurationResetsTheSettings) {
    setSetting(3, " 15 ");
    // RUBRICA damages VARIAB.DAT and leaves RIAUDIO.TMP for the menu's return. The loss of what
    // programs hand to each other must not touch the settings, so the rate stays 15.
    session.writeProgram(suite + "PROG\\RUBRICA.EXE",
                         "printf ' 2 \\r\\nxx' > NAVRO/DATI/VARIAB.DAT; : > NAVRO/RIAUDIO.TMP");
    EXPECT_EQ(session.run(choose(2) + "key Esc s").status, Run::userLeft);
    EXPECT_EQ(setting(3), 15);

    // Now the configuration itself cannot be read. The level is asked again and the rate goes back
    // to 10, its value after a first start.
    session.writeFile(configuration, " 2 \r\nrubbish");
    EXPECT_TRUE(session.run("").said("Conférmi il livello 1"));
    EXPECT_EQ(setting(3), 10);
}

TEST_F(Start, TemporaryFoldersThatCannotBeMade) {
    // A plain file takes the place of the TMP folder, so the folder cannot be made again. The menu
    // warns and goes on, and can be left as usual.
    session.writeProgram(suite + "PROG\\RUBRICA.EXE",
                         "rm -r TMP NAVRO/DATI/VARIAB.DAT; : > TMP; : > NAVRO/RIAUDIO.TMP");
    auto run = session.run(choose(2) + "key Esc s");
    EXPECT_TRUE(run.saidInOrder({"TEMP, ìndica un percorso errato", "Fine programma"})) << run;

    session.remove("C:\\TMP");
    // The same is done to the suite's own TEMP folder. This time the menu cannot go on and the run
    // ends as failed.
    session.writeProgram(suite + "PROG\\RUBRICA.EXE",
                         "rm -r NAVRO/TEMP NAVRO/DATI/VARIAB.DAT; : > NAVRO/TEMP; : > NAVRO/RIAUDIO.TMP");
    run = session.run(choose(2));
    EXPECT_TRUE(run.said("Impossibile creare")) << run;
    EXPECT_EQ(run.status, Run::failed);
}

TEST_F(Start, CommandLineHandsOver) {
    // Each case gives the words typed, the program expected, its code and chain, and the text
    // handed over. A menu word gives the item's code, as 4 for /archivi. A file gives a negative
    // one by its extension, -4 for .dbf and -3 for .txt, together with its full path in capitals.
    const struct {
        std::vector<std::string> words;
        std::string program, state, text;
    } cases[] = {
        {{"/rub", "farmacia"}, "RUBRICA", "201|NAVROMEN,", "FARMACIA"},
        {{"/RUB"}, "RUBRICA", "2|NAVROMEN,", ""},
        {{"/archivi"}, "VOLPENTA", "4|NAVROMEN,", ""},
        {{"arch.dbf"}, "VOLPENTA", "-4|NAVROMEN,", "C:\\ARCH.DBF"},
        {{"\\testi\\a.txt"}, "VOLPENTA", "-3|NAVROMEN,", "C:\\TESTI\\A.TXT"},
        {{"d:\\a.txt"}, "VOLPENTA", "-3|NAVROMEN,", "D:\\A.TXT"},
    };
    for (const auto& [words, program, state, text] : cases) {
        stopAt(program);
        const auto run = session.run("", words);
        EXPECT_TRUE(ran(run, program)) << run;
        EXPECT_EQ(handedOver(), state);
        EXPECT_EQ(handedText(), text);
    }
}

TEST_F(Start, FileArgumentIsTakenFromTheCurrentFolder) {
    // The file is there mainly so that the folder exists and CD can enter it.
    session.writeFile("C:\\DATI\\ARCH.DBF", "x");
    // These commands run after RUBRICA ends. VARIAB.DAT is deleted first, so that the menu starts
    // as if afresh, and copied to DATO.TXT afterwards, before another start of the menu can
    // overwrite it.
    session.writeFile("C:\\AVVIO.TXT",
                      "CD \\DATI\nDEL \\NAVRO\\DATI\\VARIAB.DAT\n\\NAVRO\\PROG\\NAVROMEN arch.dbf\n"
                      "COPY \\NAVRO\\DATI\\VARIAB.DAT \\DATO.TXT\n");
    session.writeProgram(suite + "PROG\\RUBRICA.EXE", "cp AVVIO.TXT NAVRO/DOPONAVR.BAT");
    stopAt("VOLPENTA");
    const auto run = session.run(choose(2));
    // The folder entered with CD must be in the path; a name completed from the root would give
    // C:\ARCH.DBF.
    EXPECT_TRUE(Contiene(session.readFile("C:\\DATO.TXT"), "\nC:\\DATI\\ARCH.DBF\r")) << run;
}

TEST_F(Start, HintsLeaveTheScreenToTheMenu) {
    setSetting(5, " 1 ");
    // The s confirms level 1, where hints are spoken. They must be heard but must not appear in
    // the rows of the screen.
    const auto run = session.run("key s\nscreen");
    EXPECT_TRUE(run.said("ti dice dove ti trovi")) << run;
    for (const auto& line : run.transcript)
        EXPECT_FALSE(line.starts_with("screen") && Contiene(line, "dove ti trovi")) << run;
}

TEST_F(Start, MenuWordActsOnceAndNeverLeaves) {
    auto run = session.run("key Esc", {"/calc"});
    // The word starts the calculator once; when the menu comes back it must not act again, or the
    // user could not get out.
    EXPECT_EQ(run.programs(), (std::vector<std::string>{"NAVROMEN", "CALCOLO", "NAVROMEN"}));
    EXPECT_TRUE(run.spoken().ends_with("Calcolatore.\n")) << run;
    EXPECT_EQ(session.run("key Esc", {"/oro"}).spoken(), "Consultaziòne.\nOrològio.\n");
    // A word that matches the exit is ignored: the menu opens on its first item without asking
    // anything.
    EXPECT_EQ(session.run("", {"/usc"}).spoken(), "Agènda.\n");
}

TEST_F(Start, LessonsMessagesAndSuspendedEdit) {
    // The number left here sends the start towards the lessons. IMPARA is not installed, so the
    // warning is heard and the menu stands on Esercitazioni.
    session.writeFile(data + "ESERC.DAT", " 3 \r\n");
    auto run = session.run("");
    EXPECT_TRUE(run.saidInOrder({"non è disponìbile", "Esercitazioni."})) << run;
    EXPECT_FALSE(ran(session.run("", {"/x"}), "IMPARA"));
    session.writeFile(data + "ESERC.DAT", " 0 \r\n");

    stopAt("AGENDA");
    stopAt("TALPIERO");
    // This file stands for an edit left suspended, about which each start asks after the messages.
    session.writeFile("C:\\TMP\\TESTNAVR.TMP", "x");
    session.writeFile(data + "MESSNEW.DAT", std::string(12, 'x'));
    // Accepting the message leads to item 14, hence the code 1401 below.
    EXPECT_TRUE(session.run("key s").said("C'è un messaggio."));
    EXPECT_EQ(handedOver(), "1401|NAVROMEN,");
    // Fewer bytes than half a record are still a message.
    for (const int size : {1, 6}) {
        session.writeFile(data + "MESSNEW.DAT", std::string(size, 'x'));
        // Two answers are needed: the first refuses the message, the second the suspended edit.
        EXPECT_TRUE(session.run("key n n").said("C'è un messaggio. Vuoi ascoltàrlo?")) << size;
    }
    // At 12 bytes a message, 30 bytes count as 2 and the 6 left over do not make a third.
    session.writeFile(data + "MESSNEW.DAT", std::string(30, 'x'));
    run = session.run("key n s");
    EXPECT_TRUE(run.saidInOrder({"Ci sono 2 messaggi.", "lasciàta in sospeso"}) && ran(run, "TALPIERO"))
        << run;
    // The suspended edit opens TALPIERO with VOLPENTA left in the chain.
    EXPECT_EQ(handedOver(), "307|VOLPENTA,");

    setSetting(5, " 1 ");
    session.writeFile(data + "AGENDA.DAT", record(yesterday, deadline));
    // With /check the run tells of messages and deadlines, then ends by itself. Neither the level
    // nor the suspended edit may be mentioned, although both would be at a normal start.
    run = session.run("key n n", {"/check"});
    EXPECT_TRUE(run.saidInOrder({"2 messaggi", "una scadènza"})) << run;
    EXPECT_FALSE(run.said("livéllo") || run.said("sospeso")) << run;
    EXPECT_EQ(run.status, Run::userLeft);
}

TEST_F(Start, LeavingDeletesTheTemporaryFilesWhoseOwnNameEndsInTmp) {
    const std::string temporary = session.hostPath("C:\\TMP");
    // The names try the limits of the rule: capitals or small letters and long names are deleted
    // alike, while .TMPX and .tmpl stay, though shortened to three letters they would look like
    // .TMP. TMP without a point stays too.
    for (const char* name : {"A.TMP", "lungo nome.tmp", "B.TMPX", "note.tmpl", "A.TXT", "TMP"})
        support::writeHostFile(temporary + "/" + name, "x");
    EXPECT_EQ(session.run("key Esc s").status, Run::userLeft);
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(temporary))
        left.push_back(entry.path().filename());
    // The directory is read in no set order, so the names are sorted before comparing; capitals
    // come before small letters.
    std::ranges::sort(left);
    EXPECT_EQ(left, (std::vector<std::string>{"A.TXT", "B.TMPX", "TMP", "note.tmpl"}));
}

TEST_F(Start, AgendaReminders) {
    // A date before today is past. A later one, or today's, is near once its day of notice has
    // come: the deadline of tomorrow counts because its notice is today.
    const std::string pastAppointment = record(yesterday, appointment),
                      pastDeadline = record(yesterday, deadline),
                      nearAppointment = record(today, 7, yesterday),
                      nearDeadline = record(tomorrow, deadline, today);
    // Besides the wording for one or more of each kind, the cases try the status letter: a past
    // appointment marked E and a past deadline marked A are not counted.
    const struct {
        std::string records, said;
        int code;  // with both kinds, that of the first item of the agenda's menu
    } cases[] = {
        {pastAppointment + nearDeadline + nearDeadline,
         "E' trascòrso: un appuntaménto. Sono imminènti: 2 scadenze. Vuoi consultàre l'agenda?", 101},
        {pastDeadline + pastAppointment, "Sono trascòrsi: un appuntaménto, e: una scadènza.", 101},
        {pastDeadline + record(yesterday, appointment, 0, 'E'), "E' trascòrsa: una scadènza.", 102},
        {pastDeadline + pastDeadline, "Sono trascòrse: 2 scadènze.", 102},
        {nearAppointment + record(yesterday, deadline, 0, 'A'), "E' imminènte: un appuntamento.", 101},
    };
    stopAt("AGENDA");
    for (const auto& [records, said, code] : cases) {
        session.writeFile(data + "AGENDA.DAT", records);
        // The s accepts to consult the agenda. The Enter is needed when both kinds are found,
        // since the agenda's menu then opens and its first item is chosen.
        const auto run = session.run("key s Enter");
        EXPECT_TRUE(run.said(said)) << run;
        // The agenda's menu must be heard exactly when the message names both kinds; with one kind
        // its program starts directly, with 101 for appointments or 102 for deadlines.
        EXPECT_EQ(run.said("Appuntaménti."), Contiene(said, "appunta") && Contiene(said, "scad")) << run;
        EXPECT_EQ(handedOver(), Cifre(code) + "|NAVROMEN,");
    }
    // Three reasons for silence: a deadline that falls today without a notice, one whose notice is
    // tomorrow, and a file with a stray byte after its last record, in which even the past
    // deadline is not announced.
    for (const auto& silent :
         {record(today, deadline) + record(tomorrow, deadline, tomorrow), pastDeadline + "x"}) {
        session.writeFile(data + "AGENDA.DAT", silent);
        EXPECT_FALSE(session.run("").said("Vuoi consultàre"));
    }
}

TEST_F(Start, SerialSynthesizersAreReset) {
    // PAUSAD2.DAT changes what type 4 receives: when empty seven bytes are expected, with -1 just
    // two.
    const struct {
        std::string type, pause, sent;
    } cases[] = {{" 4 ", "", "\x1A\x1F\xB0\x1F\x5E\r\n"}, {" 4 ", "-1", "\x1A\xB0"}, {" 6 ", "", "\x18\r\n"}};
    for (const auto& [type, pause, sent] : cases) {
        // A new port is made for each case, so that bytes sent in an earlier one cannot satisfy
        // the check.
        support::PseudoTerminal port;
        setSetting(1, type);
        session.writeFile(data + "PAUSAD2.DAT", pause);
        const auto run = session.run("", {"--port", "COM1=" + port.path(), "/CHECK"});
        EXPECT_TRUE(port.awaitOutput(sent)) << type << pause << run;
    }
}
