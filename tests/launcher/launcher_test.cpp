// The launcher under a script: options, home, start-up loop and processes.

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>

#include <filesystem>

#include "launcher/home.h"
#include "launcher/text.h"
#include "platform/files.h"
#include "tests/support/host_files.h"
#include "tests/support/session.h"

namespace {

namespace fs = std::filesystem;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// Each command is typed to the probe.
std::string typed(const std::vector<std::string>& commands) {
    std::string script;
    // One command becomes two script lines: exit 4 turns into "type exit 4" and "key Enter". The
    // closing newline lets a test append more script lines to the result.
    for (const std::string& command : commands) script += "type " + command + "\nkey Enter\n";
    return script;
}

// The session member is built before the constructor body runs, so it exists when it is told which
// launcher to use. Each test has a fixture of its own, while the runs inside one test share the
// same home.
struct Launcher : testing::Test {
    Launcher() { session.useLauncher(PROBE_LAUNCHER); }
    support::Run obey(const std::vector<std::string>& commands,
                      const std::vector<std::string>& arguments = {}) {
        return session.run(typed(commands), arguments);
    }
    support::Session session{0};
};

// A script may hold more than the run needs: the key left after exit still gives 0. Status 1 is a
// run that failed, 2 a script line that cannot be obeyed, and 3 a script that ends while the
// program still waits for keys.
TEST_F(Launcher, ExitStatusTellsHowTheRunEnded) {
    const struct {
        std::string script;
        int status;
        const char* message;
    } cases[] = {
        {typed({"exit"}) + "key a", 0, ""},  {typed({"exit 4"}), 1, "NAVROMEN è terminato con l'errore 4."},
        {"until mai", 1, "\"mai\" (riga 1"}, {"key a\nkey Invio", 2, "riga 2 dello script: key Invio"},
        {"key a", 3, "script è finito"},
    };
    for (const auto& [script, status, message] : cases) {
        const auto run = session.run(script);
        EXPECT_EQ(run.status, status) << run;
        EXPECT_THAT(run.errors, HasSubstr(message));
        // An empty message matches any text, so this count is what proves that a good run prints
        // no error. A failed run gets exactly one line.
        EXPECT_EQ(std::ranges::count(run.errors, '\n'), status == 0 ? 0 : 1) << run;
        // Reads as an implication: a failure with status 1 must also be spoken; for the other
        // statuses nothing is asked of the voice here.
        EXPECT_TRUE(status != 1 || run.said(message)) << run;
    }
}

TEST_F(Launcher, ACrashIsPrintedAndSpokenUnderTheNameOfTheProgramThatCrashed) {
    support::Run run;
    // The session itself reports a crash as a test failure. The macro demands exactly one such
    // failure and swallows it; without it this test would fail although the launcher did well.
    EXPECT_NONFATAL_FAILURE(run = obey({"chain \\NAVRO\\PROG\\ALTRO.EXE", "crash"}), "crash ALTRO");
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.errors, HasSubstr("ALTRO si è interrotto"));
    EXPECT_TRUE(run.said("ALTRO si è interrotto")) << run;
}

TEST_F(Launcher, TheLastWordsOfAFailingProgramAreSpoken) {
    // A shell command takes the place of the main menu, and what it printed must follow its exit
    // code in the same spoken message.
    session.writeProgram("C:\\NAVRO\\PROG\\NAVROMEN.EXE", "echo disco è rotto; exit 1");
    EXPECT_TRUE(session.run("").said("l'errore 1. disco è rotto"));
}

TEST_F(Launcher, AWrongOptionIsNamedInOneLine) {
    const std::vector<std::string> cases[] = {
        {"--boh"},
        {"-x"},
        {"--drive"},
        {"--drive", "C=/tmp"},
        {"--drive", "DD=/tmp"},
        {"--drive", "D=/tmp,rw"},
        {"--drive", "D=/tmp,size=0"},
        {"--port", "COM9=/dev/null"},
        {"--port", "COM1"},
        {"--audio", "forte"},
        {"--clock", "2025-02-30T10:00:00"},
        {"--clock", "ieri"},
        {"--script", "/no/such/script"},
    };
    for (const auto& words : cases) {
        const auto run = session.run("", words);
        EXPECT_EQ(run.status, 2) << run;
        // The last word is the one at fault: the value where there is one, or the option itself
        // where it stands alone, as with the bare --drive.
        EXPECT_THAT(run.errors, HasSubstr(words.back()));
        EXPECT_EQ(std::ranges::count(run.errors, '\n'), 1) << run;
    }
    // After thirteen refusals there is still no home: the options are checked before its folder is
    // created.
    EXPECT_FALSE(fs::exists(session.home()));
}

TEST_F(Launcher, ConfigurationHoldsOptionsAndTheCommandLineOverridesThem) {
    const std::string conf = session.home() + "/navro.conf";
    fs::create_directories(session.home() + "/my disk");
    // The lines cover a comment, a value with an unquoted space, an empty line ending in CR LF, an
    // option without its dashes and one joined by an equals sign. Relative paths such as paper
    // start from the home.
    support::writeHostFile(
        conf, "# mine\n--drive D=my disk,ro\r\n\nport LPT1=paper\n--clock=1999-01-01T00:00:00\n");
    auto run = obey({"make D:\\A", "printer ciao", "year", "exit"}, {"/CHECK", "più"});
    // "refused" comes from D: being read-only, and 2025 shows that the 1999 clock of the file was
    // overridden.
    EXPECT_EQ(run.spoken(), "NAVROMEN(/CHECK più)\nrefused\n2025\n") << run;
    EXPECT_EQ(launcher::readHostFile(session.home() + "/paper"), "ciao");
    // A lower-case d still replaces the D: of the file, so the make that was refused now succeeds.
    EXPECT_TRUE(obey({"make D:\\A"}, {"--drive=d=" + session.newFolder()}).said("made"));

    support::writeHostFile(conf, "\n--volume 3\n");
    run = session.run("");
    EXPECT_EQ(run.status, 2);
    EXPECT_THAT(run.errors, HasSubstr("riga 2 di " + conf + ": --volume 3"));
}

TEST_F(Launcher, AHomeOrDriveThatCannotBeUsedIsASpokenFailure) {
    const auto expectFailure = [](const support::Run& run, const char* message) {
        EXPECT_EQ(run.status, 1) << run;
        EXPECT_THAT(run.errors, HasSubstr(message));
        EXPECT_TRUE(run.said(message)) << run;
        EXPECT_TRUE(run.programs().empty()) << run;
    };
    expectFailure(session.run("", {"--drive", "D=/no/such/folder"}), "/no/such/folder dell'unità D");
    expectFailure(session.run("", {"--home", "/dev/null/home"}), "scrivere nella cartella /dev/null/home");
    {
        // The test holds the lock as another launcher would. The inner braces release it before
        // the last run, which needs the home free.
        const launcher::HomeLock other(session.home());
        expectFailure(session.run(""), "già in esecuzione");
    }
    // Drive A: may lack its folder, unlike D: above, and the run goes on.
    EXPECT_EQ(obey({"exit"}, {"--drive", "A=/no/such/folder"}).status, 0);
}

TEST_F(Launcher, EveryStartAddsWhatIsMissingAndTouchesNothingElse) {
    const std::string outside = session.newFolder();
    // Written in lower case before the first start: the launcher must recognise it as ALTRO.EXE,
    // keep its content and create no second folder NAVRO beside navro.
    session.writeFile("C:\\navro\\prog\\altro.exe", "mine");
    // A start that wrote through this link would leave files in the outside folder, which must
    // stay empty.
    fs::create_directory_symlink(outside, session.hostPath("C:\\DOS"));
    for (int start = 0; start < 2; ++start) {
        EXPECT_EQ(obey({"exit"}).status, 0);
        EXPECT_TRUE(fs::is_directory(session.hostPath("C:\\NAVRO\\DATI")));
        // With the main menu removed after the first round, the second round can exit with 0 only
        // if the start puts it back.
        session.remove("C:\\NAVRO\\PROG\\NAVROMEN.EXE");
    }
    EXPECT_EQ(session.readFile("C:\\NAVRO\\PROG\\ALTRO.EXE"), "mine");
    EXPECT_FALSE(fs::exists(session.home() + "/C/NAVRO"));
    EXPECT_TRUE(fs::is_empty(outside));
}

TEST_F(Launcher, TheLoopRunsTheBatchAndComesBackKeepingTheHandOver) {
    for (const char* stale : {"DATI\\VARIAB.DAT", "STACKSWP.TMP", "DOPONAVR.BAT", "RIAUDIO.TMP"}) {
        session.writeFile(std::string("C:\\NAVRO\\") + stale, "stale");
    }
    // Four programs share these lines. The main menu finds the stale hand-over gone, writes a new
    // one and a batch, and exits. COMMAND runs the batch, puts altro in NAVROPROG and exits with
    // 9, which does not end the loop. ALTRO still finds the hand-over, writes RIAUDIO.TMP and
    // exits to the main menu, whose own exit ends the run. The argument /menu reaches the first
    // start and not the second.
    const auto run = obey({"look \\NAVRO\\DATI\\VARIAB.DAT", "make \\NAVRO\\DATI\\VARIAB.DAT",
                           "make \\NAVRO\\DOPONAVR.BAT", "exit", "set NAVROPROG altro", "exit 9",
                           "look \\NAVRO\\DATI\\VARIAB.DAT", "make \\NAVRO\\RIAUDIO.TMP", "exit", "exit"},
                          {"/menu"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.spoken(),
              "NAVROMEN(/menu)\nmissing\nmade\nmade\nCOMMAND(/C C:\\NAVRO\\DOPONAVR.BAT)\n"
              "ALTRO()\nthere\nmade\nNAVROMEN()\n");
    EXPECT_FALSE(session.exists("C:\\NAVRO\\STACKSWP.TMP"));
}

TEST_F(Launcher, FoldersAndVariablesSurviveEveryChangeOfProgramButNotARestart) {
    // COMMAND replaces ALTRO, the child of the main menu, so its code 7 goes to the main menu,
    // which then also has the child's folder DOS and its A=due. The restart comes from two
    // programs deeper and begins again in the root, with no A and with TEMP set.
    const auto run = obey({"set A uno", "run \\NAVRO\\PROG\\ALTRO.EXE x y", "cd \\DOS", "chain COMMAND.COM",
                           "get A", "set A due", "exit 7", "where", "get A", "run COMMAND.COM",
                           "run COMMAND.COM", "restart", "where", "get A", "get TEMP", "exit"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.spoken(),
              "NAVROMEN()\nALTRO(x y)\nCOMMAND()\nA=uno\ncode 7\nin DOS\nA=due\nCOMMAND()\nCOMMAND()\n"
              "NAVROMEN()\nin \nA=\nTEMP=C:\\TMP\n");
}

TEST_F(Launcher, WhatIsNoProgramIsNotStartedAndRunsNothing) {
    session.writeFile("C:\\TESTO.EXE", "touch RAN");
    session.writeFile("C:\\ALTRO.EXE", "");
    session.writeFile("C:\\NOEXEC.EXE", "#!/bin/sh\ntouch RAN");
    session.writeProgram("C:\\BROKEN.EXE", "#!/no/such/interpreter");
    const auto run = obey({"run NULLA.EXE", "run TESTO.EXE", "run ALTRO.EXE", "run NOEXEC.EXE",
                           "run BROKEN.EXE", "chain NULLA.EXE", "chain BROKEN.EXE", "exit"});
    EXPECT_EQ(run.spoken(),
              "NAVROMEN()\nnot started 2\nnot started 11\nnot started 11\nnot started 11\nnot started 11\n"
              "no chain 2\nno chain 11\n");
    // A shell that took over a file the system cannot execute would have left RAN here, in the
    // root.
    EXPECT_FALSE(session.exists("C:\\RAN"));
}

TEST_F(Launcher, AHostProgramGetsWordsFolderAndVariablesAndPrintsThroughTheConsole) {
    setenv("TMP", "/tmp", 1);
    session.writeFile("C:\\A long name\\HERE", "");
    // cat must find its input already ended, or the program would hang. The background sleep
    // outlives the exit, and the run must not wait for it.
    session.writeProgram("C:\\HOST.EXE",
                         "printf '%s|' \"$@\" \"$TEMP\" \"$TMP\"; ls; cat; printf 'però\\033[2J' >&2\n"
                         "sleep 100 & exit 200");
    session.writeProgram("C:\\KILLED.EXE", "kill -9 $$");
    const auto run = obey({"cd \\" + machine::files::shortName("A long name"), "run \\HOST.EXE à;b $(id)",
                           "run \\KILLED.EXE", "chain \\HOST.EXE"});
    // The words do not pass through a shell, so the semicolon and $(id) arrive unchanged. The
    // empty field after C:\TMP is TMP: the host's value is held back.
    EXPECT_THAT(run.transcript, Contains("print à;b|$(id)|C:\\TMP||HERE"));
    // The escape character comes out as a space, so the program cannot clear the screen.
    EXPECT_THAT(run.transcript, Contains("print però [2J"));
    EXPECT_THAT(run.programs(), ElementsAre("NAVROMEN", "HOST", "KILLED", "HOST"));
    // The last HOST replaced the main menu, so no parent takes its 200 and the launcher reports
    // it.
    EXPECT_TRUE(run.saidInOrder({"code 200", "crashed", "HOST è terminato con l'errore 200"})) << run;
}

TEST_F(Launcher, RedirectionsReachChildrenAndTheirSuccessors) {
    session.writeProgram("C:\\CAT.EXE", "cat");
    // ALTRO, COMMAND and CAT read this one file in turn, each going on where the one before
    // stopped. A program that read ahead would take "resto" away from CAT.
    session.writeFile("C:\\IN", "print uno\rchain \\DOS\\COMMAND.COM\rprint due\rrun CAT.EXE\rresto");
    const auto run = obey({"run \\NAVRO\\PROG\\ALTRO.EXE <IN >OUT", "print tre", "exit"});
    EXPECT_EQ(session.readFile("C:\\OUT"), "uno\r\ndue\r\nresto") << run;
    EXPECT_THAT(run.transcript, Not(Contains("print uno")));
    EXPECT_THAT(run.transcript, Contains("print tre"));
}

TEST_F(Launcher, ALongTextReachesTheVoiceWholeAndNowStopsWorkThatNeverWaits) {
    // work does not read the keyboard, so "now" has to deliver Enter without waiting for a
    // request. The probe then reads that Enter as an empty line, ignores it and goes on to exit.
    const auto run = session.run(typed({"long", "work"}) + "now Enter\n" + typed({"exit"}));
    EXPECT_EQ(run.status, 0);
    // The final z proves that the end was not cut. A plain comparison keeps 100,000 letters out of
    // a failure message.
    EXPECT_TRUE(run.spoken() == "NAVROMEN()\n" + std::string(100'000, 'a') + "z\n");
}

TEST_F(Launcher, AProgramThatPollsTheKeyboardStillGetsItsKeys) {
    EXPECT_TRUE(session.run(typed({"work"}) + "wait 5\n" + typed({"say ecco", "exit"})).said("ecco"));
    // With no keys left the poll would go on for ever, so the launcher has to end the run itself.
    EXPECT_EQ(obey({"work"}).status, support::Run::scriptRanOut);
}

TEST_F(Launcher, RedirectedOutputStopsAtTheSizeOfTheDisk) {
    const std::string disk = session.newFolder();
    session.writeProgram("C:\\MUCH.EXE", "seq 1000");
    session.writeFile("C:\\IN", "print uno\rchain \\DOS\\COMMAND.COM\rprint due\rprint tre\r");
    const std::vector<std::string> drive = {"--drive", "A=" + disk + ",size=8"};
    obey({"run \\NAVRO\\PROG\\ALTRO.EXE <IN >A:OUT"}, drive);
    // "uno" with CR LF takes 5 bytes and "due" the other 3, so the limit of 8 falls before the
    // second line end. The limit holds although COMMAND has replaced ALTRO.
    EXPECT_EQ(launcher::readHostFile(disk + "/OUT"), "uno\r\ndue");
    EXPECT_TRUE(obey({"run MUCH.EXE >A:OUT"}, drive).saidInOrder({"Il disco è pieno.", "code 1"}));
    EXPECT_EQ(launcher::readHostFile(disk + "/OUT"), "1\n2\n3\n4\n");
}

TEST_F(Launcher, TheVoiceCanBeRecorded) {
    const std::string recording = session.home() + "/voice.wav";
    obey({"say 123456789", "exit"}, {"--audio", recording});
    constexpr unsigned bytesPerSecond = 44100;
    // More than 132,300 bytes, which is over three seconds of sound at this rate.
    EXPECT_GT(fs::file_size(recording), 3 * bytesPerSecond);
}

TEST(Session, EnterStartsAProgramWithItsHandOverAndEndsWhenItReturns) {
    support::Session session;
    const std::string mainMenu = session.readFile("C:\\NAVRO\\PROG\\NAVROMEN.EXE");
    // The copy keeps the hand-over as the program found it at its start. The relative path works
    // because it starts in the root of C:.
    session.writeProgram("C:\\NAVRO\\PROG\\PROVA.EXE", "cp NAVRO/DATI/VARIAB.DAT SEEN");
    const auto run = session.enter({"PROVA", 601, -3, "città"}, "");
    EXPECT_EQ(run.status, 0) << run;
    EXPECT_THAT(run.transcript, ElementsAre("run PROVA"));
    EXPECT_EQ(session.readFile("C:\\SEEN"), " 601 \r\n-3 \r\nNAVROMEN,\r\ncittà\r\n\r\n 0 \r\n\r\n 0 \r\n");
    // Entering a program directly must leave the main menu's file as it was.
    EXPECT_EQ(session.readFile("C:\\NAVRO\\PROG\\NAVROMEN.EXE"), mainMenu);
}

}  // namespace
