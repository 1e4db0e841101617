/*
 * Scripted key presses drive the main menu through a session, and the results are read from the
 * speech, the list of programs started and the files left behind. Scripts are joined from goTo and
 * choose. When a program is replaced with stopAt, handedOver shows the entry code and chain it was
 * given. Opening a session inside another program is followed through STACKSWP.TMP. Runs within a
 * test share the same disk, so a later run starts from the settings, current item and files that
 * the earlier one left, and the order of runs matters.
 */
#include "dialogs/CODICI.h"
#include "dialogs/VOCEMENU.h"
#include "tests/mainmenu/fixture.h"

namespace {

using support::Run;
using MainMenu = MainMenuTest;

// Holds the item numbers of the open sessions on one line, newest first, each followed by a comma.
const std::string sessions = suite + "STACKSWP.TMP";

}  // namespace

TEST_F(MainMenu, ItemsStartTheirPrograms) {
    // Some programs serve two items, VOLPENTA 3 and 4, AGENDA 8 and 14, so the program's name
    // alone would not show a mix-up; the entry code does.
    const std::pair<int, std::string> items[] = {
        {2, "RUBRICA"}, {3, "VOLPENTA"}, {4, "VOLPENTA"}, {5, "ZELDOMAR"}, {6, "CALCOLO"},
        {8, "AGENDA"},  {9, "SCANNER"},  {12, "QUIRDA"},  {14, "AGENDA"},  {16, "IMPARA"}};
    for (const auto& [item, program] : items) {
        // Must come before the run: a program that went on normally could hand back to the menu
        // and overwrite VARIAB.DAT before handedOver reads it.
        stopAt(program);
        EXPECT_EQ(session.run(choose(item)).programs().back(), program) << item;
        EXPECT_EQ(handedOver(), Cifre(item) + "|NAVROMEN,");
    }
    // Item 1 opens a menu of its own, and the code joins both choices: 1 * 100 + 2 = 102. AGENDA
    // is still the stopped one from the loop.
    session.run(choose(1) + choose(2));
    EXPECT_EQ(handedOver(), "102|NAVROMEN,");
}

TEST_F(MainMenu, UnavailableItemsWarnBeforehandAndComeBack) {
    // The third field adds an Enter for items 1 and 10, where the first Enter opens a further menu
    // and the warning comes on choosing there.
    const std::tuple<int, std::string, std::string> items[] = {
        {1, "Agènda", " Enter"}, {2, "Rubrìca", ""}, {8, "Calendàrio", ""}, {9, "Scànner", ""},
        {10, "Mòdem", " Enter"}, {11, "Fax", ""},    {14, "Messaggi", ""},  {16, "Esercitazioni", ""}};
    for (const auto& [item, name, more] : items) {
        const auto run = session.run(goTo(item) + "key F4 Enter" + more);
        // The warning is listed twice because the script asks for it once with F4 and once by
        // choosing the item.
        EXPECT_TRUE(run.saidInOrder({name, "non è disponìbile", "non è disponìbile"})) << run;
        // The item's name must be the last thing spoken, which shows that the menu came back and
        // stands on the same item.
        EXPECT_TRUE(run.spoken().ends_with("\n" + name + ".\n")) << run;
    }
}

TEST_F(MainMenu, HelpKeysAtLevelOneLeaveTheMenuWhole) {
    setSetting(5, " 1 ");
    // The first s confirms level 1, which is asked at the start. Ctrl+F3 later opens the choice of
    // level, and Down Down Enter goes from 1 to 3, the value checked at the end.
    const auto run = session.run(
        "key s F2 F3 Ctrl+F1 Ctrl+F11 PageDown Alt+F4 Ctrl+F3 Down Down Enter Up Enter Down Enter s");
    EXPECT_TRUE(
        run.saidInOrder({"Legge i dettagli", "movimento", "Il menù principale.", "già in uso", "Uscìta",
                         "L'uscita dal programma.", "tèrzo livèllo", "Guida generale.", "Fine programma"}))
        << run;
    EXPECT_EQ(setting(5), 3);
}

TEST_F(MainMenu, EveryHelpThatAnItemNamesIsShipped) {
    for (const auto& line : linesOf(suite + "MENU\\MENUPRIN.MNU")) {
        // The help's name runs from after the \3 character to the end of the line. Posizione
        // counts from 1, so 0 means that the line names no help and is passed over.
        if (const int help = Posizione(line, "\3")) {
            EXPECT_TRUE(session.exists(suite + "GUIDA\\" + Porzione(line, help + 1) + ".HLP")) << line;
        }
    }
    // Four helps are opened in the menu of item 7 and two in that of item 17, hence the six starts
    // of SERVIZI. The string from times begins with a space, so "key" has none of its own.
    const auto run = session.run(choose(7) + "key" + times(4, "Alt+F4 Down") + " Esc\n" + choose(17) +
                                 goTo(4) + "key Alt+F4 Down Down Alt+F4");
    EXPECT_EQ(std::ranges::count(run.programs(), "SERVIZI"), 6) << run;
}

TEST_F(MainMenu, ReturnCodesNameTheItem) {
    // The item is found from the hundreds of the code: 503 gives item 5 and 1401 gives item 14,
    // while 3000 stands on the exit. The whole speech is compared, so nothing but the item's name
    // may be said.
    for (const auto& [code, item] : {std::pair{503, "Gestione fàil"}, {1401, "Messaggi"}, {3000, "Uscìta"}})
        EXPECT_EQ(session.enter({"NAVROMEN", code, 0, "", ""}, "").spoken(), item + std::string(".\n"));
    // A code of -3 brings the question about leaving; answering n keeps the menu open, standing on
    // Testo.
    const auto run = session.enter({"NAVROMEN", -3, 0, "", ""}, "key n");
    EXPECT_TRUE(run.saidInOrder({"voler uscire", "Testo."})) << run;
}

TEST_F(MainMenu, UnderWindowsTemporaryFilesStay) {
    session.writeFile("C:\\TMP\\X.TMP", "x");
    // The replaced RUBRICA writes a command into DOPONAVR.BAT, which is carried out after the
    // program ends. The menu that comes back therefore finds NAVROWIN set and speaks of Windows
    // when left.
    session.writeProgram(suite + "PROG\\RUBRICA.EXE", "echo SET NAVROWIN=ENHANCED > NAVRO/DOPONAVR.BAT");
    const auto run = session.run(choose(2) + "key PageDown F4 Enter s");
    EXPECT_TRUE(run.saidInOrder({"ritorno a Wìndows", "Fine programma. Ritorno a Wìndows."})) << run;
    // A normal exit deletes .TMP files from this folder, so the file's survival is what tells the
    // two ways of leaving apart.
    EXPECT_TRUE(session.exists("C:\\TMP\\X.TMP"));
}

TEST_F(MainMenu, DamagedMenuFilesAreNamed) {
    session.writeFile(suite + "MENU\\MENUAGEN.MNU", "");
    auto run = session.run(choose(1));
    // A damaged submenu is not fatal: its file is named, the main menu returns to Agènda and the
    // program behind the submenu is not started.
    EXPECT_TRUE(run.saidInOrder({"MENUAGEN", "Agènda"}) && !ran(run, "AGENDA")) << run;

    session.writeFile(suite + "MENU\\MENUPRIN.MNU", "");
    run = session.run("");
    EXPECT_TRUE(run.said("MENUPRIN")) << run;
    // Without its own menu file the main menu cannot go on, so this run ends as failed, unlike the
    // one with the damaged submenu.
    EXPECT_EQ(run.status, Run::failed);
    // The failed run leaves MENUPRIN.000 behind, and the next run works again although the test
    // does not put the menu file back.
    EXPECT_TRUE(session.exists(suite + "MENU\\MENUPRIN.000"));
    EXPECT_TRUE(session.run("").said("Agènda"));

    session.writeFile(suite + "MENU\\MENUPRIN.MNU", "");
    // Here the main menu is entered as a new session over the calculator. As it cannot open, the
    // chain must have lost its leading SWAP and no session may stay recorded.
    run = session.enter({"NAVROMEN", CodiceMenu::NuovaSessione, 6, "CALCOLO", "SWAP,NAVROMEN,"}, "");
    EXPECT_TRUE(run.said("MENUPRIN")) << run;
    EXPECT_EQ(handedOver(), "0|NAVROMEN,");
    EXPECT_FALSE(session.exists(sessions));
}

TEST_F(MainMenu, SessionsNestHideTheirItemsAndUnwind) {
    // Both halves use choose(6), but they reach different items. The first session hides item 6,
    // so the sixth place there belongs to item 7, the clock.
    const std::string twoSessions = choose(6) + "key Ctrl+F11 F1\n" + choose(6) + "key Ctrl+F11 F1\n";
    auto run = session.run(twoSessions + goTo(6));
    // The full menu has 19 entries and each session hides one more, giving 18 and then 17. With 6
    // and 7 both hidden, the sixth place is Calendàrio, item 8, right after Gestione fàil, item 5.
    EXPECT_TRUE(run.saidInOrder({"secònda sessiòne. 18 voci", "Consultaziòne", "tèrza sessiòne. 17 voci",
                                 "Gestione fàil.\nCalendàrio."}))
        << run;
    // The clock's 7 stands before the calculator's 6 because the newest session is written first.
    EXPECT_EQ(session.readFile(sessions), " 7, 6,\r\n");

    // A program started inside a session comes back to it.
    run = session.run(twoSessions + choose(2) + "key Enter Esc Enter Esc Esc s");
    // Sessions unwind newest first: back to the clock, then to the calculator, and from there to
    // the first menu, which can then be left.
    EXPECT_TRUE(
        run.saidInOrder({"non è disponìbile", "Ritòrno all'orològio", "Consultaziòne",
                         "Ritòrno al calcolatore", "Calcoli semplici", "Calcolatore", "Fine programma"}))
        << run;
    // Leaving the last session must remove the file, not leave an empty line in it.
    EXPECT_FALSE(session.exists(sessions));
}

TEST_F(MainMenu, CommandRunInsideASessionLeavesNothingAndTheSuiteEndsWhenLeft) {
    // The name takes up 11 characters before the \2, so PARLA.BAT, with 9, is followed by two
    // spaces.
    session.writeFile(pathsTable, IntestazioneFileRighe() + "PARLA.BAT  \2C:\\DOS\\\r\n");
    session.writeFile(data + "PROGRAM.DAT", IntestazioneFileRighe() + "Elenco" + Parte::Tipo + "DIR01\r\n");
    // Inside the session the calculator's item is hidden: ten steps reach the programs' menu. The entry runs
    // with the screen reader's aid, and comes back to the session's main menu.
    const auto run = session.run(choose(6) + "key Ctrl+F11\n" + choose(11) + "key Enter Space Esc Esc Esc s");
    EXPECT_TRUE(run.saidInOrder({"Elenco", "Premere un tasto", "Ritòrno al calcolatore", "Calcoli semplici",
                                 "Calcolatore", "Fine programma"}))
        << run;
    // Together with the next check this shows that the suite ended from the main menu by the
    // user's own choice, and not inside the command or the session.
    EXPECT_EQ(run.status, Run::userLeft);
    EXPECT_EQ(run.programs().back(), "NAVROMEN") << run;
    EXPECT_FALSE(session.exists(suite + "RIAUDIO.TMP") || session.exists(sessions));
}

TEST_F(MainMenu, SessionFindsTheInterruptedItem) {
    // Each case gives the interrupted program, its code and the chain below it, with the line
    // expected in the sessions file.
    const struct {
        std::string program;
        int code;
        std::string chain, stack;
    } cases[] = {{"ARCHIVI", 4, "SWAP,ZELDOMAR,NAVROMEN,", " 5,"},
                 {"AGENDA", 1499, "SWAP,NAVROMEN,", " 14,"},
                 {"TALPIERO", 350, "SWAP,NAVROMEN,", " 4,"},
                 {"TALPIERO", 3000, "SWAP,", " 0,"},
                 {"VOLPENTA", -3, "SWAP,NAVROMEN,", " 0,"}};
    // The item cannot always be had by dividing the code by 100: 1499 gives 14, but 350 from
    // TALPIERO gives 4. For ARCHIVI the result is 5, the item of ZELDOMAR, which stands in the
    // chain. Where no item is found, 0 is stored.
    for (const auto& [program, code, chain, stack] : cases) {
        session.enter({"NAVROMEN", CodiceMenu::NuovaSessione, code, program, chain}, "");
        // One number is expected each time although the cases share a disk, so the record of one
        // case must not pile up on that of the one before.
        EXPECT_EQ(session.readFile(sessions), stack + FineRiga) << program;
    }
}

TEST_F(MainMenu, SpeechComesBackInsideASession) {
    // Ctrl+F12 is pressed twice inside the session with a move in between; the session must still
    // unwind to the calculator as usual.
    const auto run = session.run(choose(6) + "key Ctrl+F11 Ctrl+F12 Down Ctrl+F12 Esc Esc Esc s");
    EXPECT_TRUE(
        run.saidInOrder({"Ritòrno al calcolatore", "Calcoli semplici", "Calcolatore", "Fine programma"}))
        << run;
    EXPECT_FALSE(run.said("Orològio")) << run;
    // The three starts are the first menu, the session's menu and the menu after the calculator.
    // Bringing speech back must not add a fourth.
    EXPECT_EQ(std::ranges::count(run.programs(), "NAVROMEN"), 3) << run;
}

TEST_F(MainMenu, FaxAndModemMenus) {
    // With the driver in the root folder alone, choosing Fax speaks of QuickLìnk. The files in
    // C:\QL and the line in the paths table, written next, are what the loop below needs to open
    // the fax menu.
    session.writeFile("C:\\QLDRVR.EXE", "x");
    EXPECT_TRUE(session.run(choose(11)).said("QuickLìnk"));
    session.writeFile("C:\\QL\\QLDRVR.EXE", "x");
    session.writeFile("C:\\QL\\QL2FAX.BAT", "x");
    session.writeFile(pathsTable, IntestazioneFileRighe() + "QL2FAX.BAT \2C:\\QL\\\r\n");
    EXPECT_TRUE(session.run(choose(11) + choose(3)).spoken().ends_with("da scànner.\nFax.\n"));

    // Unlike the agenda's 102, these codes do not follow from the two choices: menu 11 gives 400
    // and 3, menu 10 gives 500, 10 and 600. A change of order in either menu has to keep each code
    // with its entry.
    const std::tuple<int, int, std::string, int> items[] = {{11, 1, "TERMINAL", 400},
                                                            {11, 2, "VOLPENTA", 3},
                                                            {10, 1, "TERMINAL", 500},
                                                            {10, 2, "ZELDOMAR", 10},
                                                            {10, 3, "TERMINAL", 600}};
    for (const auto& [menu, item, program, code] : items) {
        stopAt(program);
        EXPECT_EQ(session.run(choose(menu) + choose(item)).programs().back(), program);
        EXPECT_EQ(handedOver(), Cifre(code) + "|NAVROMEN,");
    }
}

TEST_F(MainMenu, ModemSettingsKeepTheOtherLines) {
    const std::string file = data + "RUBRICA.CFG", open = choose(10) + choose(4);
    session.writeFile(file, "a\r\nb\r\nc\r\n");
    session.run(open + enterText("ATZ") + enterText("06"));
    EXPECT_EQ(session.readFile(file), "a\r\nb\r\nc\r\n 0  0 \r\nATZ\r\n 0 \r\n06\r\n");

    const std::string full = "a\r\nb\r\nc\r\n3,-4\r\nAT\r\n7\r\n02\r\n";
    session.writeFile(file, full);
    // Esc at the second question drops the first answer too, so the file stays as it was to the
    // byte.
    session.run(open + enterText("ATZ") + "key Esc");
    EXPECT_EQ(session.readFile(file), full);
    // Accepting both values unchanged still rewrites the file: the texts stay, while the numbers
    // take the program's own layout, "3,-4" becoming " 3 -4 ".
    session.run(open + "key Enter Enter");
    EXPECT_EQ(session.readFile(file), "a\r\nb\r\nc\r\n 3 -4 \r\nAT\r\n 7 \r\n02\r\n");
}

TEST_F(MainMenu, StopwatchAcrossMidnightAndBeyondAThousandSeconds) {
    // The clock starts 20 seconds before midnight. The first reading comes after 15 seconds, the
    // second 1219.5 later, and as readings count from the start it is 1234.5. A time of day that
    // begins again at 0 must not spoil it.
    const auto run = session.run(
        choose(7) + choose(5) + "key Enter\nwait 15\nkey x\nuntil secòndi\nwait 1219.5\nkey x Esc",
        {"--clock", "2025-03-01T23:59:40"});
    EXPECT_TRUE(run.saidInOrder(
        {"15 secòndi.", "1234 virgola 5 secòndi.", "Riepìlogo tèmpi rilevàti", "15", "1234 virgola 5"}))
        << run;
    // The file has the Italian form, a point for thousands and a comma for decimals, while the
    // spoken number has no thousands mark.
    EXPECT_EQ(session.readFile("C:\\TMP\\CRONOM.TMP"), IntestazioneFileRighe() + "≡15≡\r\n≡1.234,5≡\r\n");
}

TEST_F(MainMenu, CountdownAnswersItsKeysAndRingsWithEffectsOff) {
    setSetting(8, " 0 ");
    const auto run = session.run(choose(7) + choose(6) + enterText("1800") +
                                 "key x\nwait 100\nnow F9\nwait 20\nnow F1\nwait 20\nnow x\nwait 20\nnow F2\n"
                                 "key x\nwait 20\nnow Esc\nkey Esc");
    EXPECT_TRUE(run.saidInOrder({"100 secòndi", "Intervàllo di 1800 secòndi", "Tèmpo trascòrso",
                                 "per ricominciàre", "1800", "Orològio"}))
        << run;
    const auto isTone = [](const std::string& line) { return line.starts_with("tone "); };
    EXPECT_EQ(std::ranges::count_if(run.transcript, isTone), 4 + 3 * 3) << run;
    EXPECT_EQ(setting(8), 0);
}

TEST_F(MainMenu, TheKeyThatSilencesTheAlarmDoesNothingElse) {
    // Enter on item 6 would start the calculator, so CALCOLO is made to end at once in case the
    // key gets through.
    stopAt("CALCOLO");
    setSetting(9, "10:00:00");
    // 09:59:50 plus 11 seconds is 10:00:01, so Enter arrives while the alarm rings. The Down after
    // it must work normally, moving from item 6 to Orològio.
    const auto run =
        session.run(goTo(6) + "wait 11\nnow Enter\nkey Down", {"--clock", "2025-03-01T09:59:50"});
    // Enter came while the bell was still ringing, before its fifth round.
    EXPECT_LT(std::ranges::count(run.transcript, std::string("say Ore: 10, e 0.")), 5) << run;
    EXPECT_FALSE(ran(run, "CALCOLO")) << run;
    EXPECT_TRUE(run.spoken().ends_with("Ore: 10, e 0.\nOrològio.\n")) << run;
    EXPECT_EQ(linesOf(configuration).at(8), "");
}

TEST_F(MainMenu, TimeSignalAndAlarm) {
    // 500 seconds from 10:07:00 reach 10:15:20, just past the quarter. No question about switching
    // off may follow, since this is the time signal and not the alarm.
    auto run =
        session.run(choose(7) + choose(4) + choose(4) + "wait 500", {"--clock", "2025-03-01T10:07:00"});
    EXPECT_TRUE(run.said("Ore: 10, e 15.") && !run.said("Disattivàre")) << run;
    EXPECT_EQ(setting(10), 15);

    // The signal set in the run before is still on. 700 seconds lead from 23:50:00 to 00:01:40, so
    // midnight is the one quarter announced, and VARIAB.DAT already holds the next, 00:15:00.
    run = session.run("wait 700", {"--clock", "2025-03-01T23:50:00"});
    EXPECT_EQ(run.spoken(), "Orològio.\nOre: 0, e 0.\n");
    EXPECT_EQ(linesOf(data + "VARIAB.DAT").at(6), "00:15:00");

    // The menu still stands on Orològio, so Enter alone opens the clock's menu. The script
    // switches the signal off, sets an alarm for 1.05, changes it to 1.30 after it has rung and
    // waits for that one too.
    run = session.run("key Enter\n" + choose(4) + choose(1) + "key Enter\n" + choose(2) + enterText("1.05") +
                      "key Enter Enter Enter\n" + choose(3) + enterText("1.30") + "key Enter\n" + goTo(3) +
                      "wait 1800\nkey x");
    EXPECT_TRUE(run.saidInOrder({"Ore: una, e 5.", "Modìfica avviso", "Ore: una, e 30."})) << run;
    EXPECT_EQ(setting(10), 0);
    EXPECT_EQ(linesOf(configuration).at(8), "");
}
