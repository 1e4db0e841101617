// The console programs as real processes, run by the launcher from the after-exit batch.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "launcher/text.h"
#include "platform/files.h"
#include "tests/support/host_files.h"
#include "tests/support/session.h"

namespace {

using support::Run;
using support::Session;
using testing::Contains;
using testing::HasSubstr;
using testing::Not;
using testing::ResultOf;

int occurrences(const std::string& text, const std::string& part) {
    int count = 0;
    for (auto at = text.find(part); at != text.npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// What a host folder holds, but for the drive's own hidden files.
std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (!entry.path().filename().native().starts_with('.')) names.push_back(entry.path().filename());
    std::ranges::sort(names);
    return names;
}

Run runBatch(Session& session, const std::string& lines, std::string_view script = {},
             const std::vector<std::string>& arguments = {}) {
    session.writeFile("C:\\PROVA.TXT", "@ ECHO OFF\n" + lines);
    session.writeProgram("C:\\NAVRO\\PROG\\PRIMO.EXE", "cp PROVA.TXT NAVRO/DOPONAVR.BAT");
    return session.enter({.program = "PRIMO"}, script, arguments);
}

TEST(ConsolePrograms, OutputIsSpokenBetweenParlaAndXparla) {
    Session session;
    const auto run =
        runBatch(session,
                 "ECHO prima\nCALL PARLA\nCALL ECHO durante\nPAUSE\nC:\\DOS\\XPARLA 0\nECHO dopo\n"
                 "\\NAVRO\\EXEC.COM @C:\\PARLA.BAT ECHO con ausili\nECHO dopo\n\\NAVRO\\PROG\\TACIRO Difon 2",
                 "key Space");
    EXPECT_TRUE(run.saidInOrder({"durante", "Premere un tasto", "con ausili"})) << run;
    EXPECT_FALSE(run.said("prima") || run.said("dopo")) << run;
    EXPECT_THAT(run.transcript, Contains(HasSubstr("Difon 2 non risponde"))) << run;
}

TEST(ConsolePrograms, PatchedHelpersRunTheirProgramAndNoShellSeesTheWords) {
    Session session;
    for (const std::string helper : {"C:\\NAVRO\\SHELL.COM", "C:\\NAVRO\\XUNZIP.COM"})
        session.writeFile(helper, session.readFile(helper).substr(0, 3) + std::string(410, '\1'));
    session.writeProgram("C:\\DOS\\ECO.EXE", "printf '[%s]' \"$@\"");
    session.writeFile("C:\\DOC\\A.TXT", "testo");
    const auto run = runBatch(session,
                              "\\NAVRO\\SHELL.COM C:\\DOS\\ECO.EXE# $(id) \"a b\" ;x > ECO.TXT\n"
                              "PKZIP -ex -rP C:\\L.ZIP DOC\\*.*\n"
                              "\\NAVRO\\XUNZIP.COM C:\\DOS\\PKUNZIP.EXE# -od C:\\L.ZIP *.* C:\\TMP\n");
    EXPECT_EQ(session.readFile("C:\\ECO.TXT"), "[$(id)][a b][;x]") << run;
    EXPECT_EQ(session.readFile("C:\\TMP\\DOC\\A.TXT"), "testo") << run;
}

TEST(ConsolePrograms, ExtractingOverAHostProgramDoesNotMakeTheEntryExecutable) {
    Session session;
    session.writeFile("C:\\DOC\\P.EXE", "#!/bin/sh\ntouch ESEGUITO\n");
    session.writeProgram("C:\\P.EXE", "true");
    const auto run = runBatch(session, "PKZIP L DOC\\P.EXE\nPKUNZIP -o L\nP\n");
    EXPECT_THAT(session.readFile("C:\\P.EXE"), HasSubstr("ESEGUITO")) << run;
    EXPECT_FALSE(session.exists("C:\\ESEGUITO")) << run;
}

// A redirected output takes the place of its file only once it is whole: the file is left as it was by a
// full disk, by a program that dies, or by a disk that cannot hold the appended file.
TEST(ConsolePrograms, RedirectionLeavesItsFileAsItWasOrWhole) {
    Session session;
    const std::string d = session.newFolder();
    session.writeFile("C:\\BIG.TXT", std::string(10000, 'x'));
    session.writeFile("C:\\OLD.TXT", "vecchio");
    session.writeProgram("C:\\DOS\\MUORE.EXE", "printf parziale; kill -9 $$");
    session.writeProgram("C:\\DOS\\SCRIVE.EXE", "head -c 10000 /dev/zero | tr '\\0' y");
    // What fails inside a batch file costs none of its output.
    session.writeFile("C:\\PARTE.BAT", "ECHO prima\nTYPE C:\\BIG.TXT > D:\\OLD.TXT\nECHO dopo\n");
    support::writeHostFile(d + "/OLD.TXT", "vecchio");
    support::writeHostFile(d + "/LOG.TXT", "uno\r\n");
    session.expectKill();
    const auto run = runBatch(session,
                              "TYPE C:\\BIG.TXT > D:\\OLD.TXT\n"
                              "TYPE C:\\BIG.TXT | FIND \"x\" >> D:\\OLD.TXT\n"
                              "FIND \"x\" C:\\BIG.TXT C:\\OLD.TXT > D:\\OLD.TXT\n"
                              "MUORE > C:\\OLD.TXT\n"
                              "SCRIVE > D:\\OLD.TXT\n"
                              "TYPE C:\\OLD.TXT > C:\\OLD.TXT\n"
                              "CALL C:\\PARTE.BAT > C:\\PARTE.TXT\n"
                              "ECHO due>> D:\\LOG.TXT\n"
                              "TYPE D:\\LOG.TXT >> D:\\LOG.TXT\n"
                              "ECHO tre > D:\\NUOVO.TXT\n"
                              "ECHO niente > NUL\n"
                              "ECHO a voce > CON\n",
                              {}, {"--drive", "D=" + d + ",size=4096"});
    EXPECT_EQ(launcher::readHostFile(d + "/OLD.TXT"), "vecchio") << run;
    EXPECT_EQ(session.readFile("C:\\OLD.TXT"), "vecchio") << run;
    EXPECT_EQ(launcher::readHostFile(d + "/LOG.TXT"), "uno\r\ndue\r\nuno\r\ndue\r\n") << run;
    EXPECT_EQ(launcher::readHostFile(d + "/NUOVO.TXT"), "tre \r\n") << run;
    EXPECT_EQ(session.readFile("C:\\PARTE.TXT"), "prima\r\ndopo\r\n") << run;
    // Once for each command: a host program's output that was cut to fit is told of as it ends.
    EXPECT_EQ(occurrences(run.spoken(), "Il disco è pieno."), 5) << run;
    // FIND stops at the first line that does not fit, and blames the disk, not the file it searched.
    EXPECT_FALSE(run.said("Ricerca non riuscita")) << run;
    EXPECT_THAT(run.transcript, Contains("print a voce ")) << run;
    EXPECT_EQ(namesIn(d), (std::vector<std::string>{"LOG.TXT", "NUOVO.TXT", "OLD.TXT"})) << run;
    EXPECT_THAT(namesIn(session.hostPath("C:\\")),
                Not(Contains(ResultOf(machine::files::isWorkFileName, true))));
}

// The listing knows nothing of the work file that it goes to, nor of the one that a pipe passes it through.
TEST(ConsolePrograms, AListingShowsNoWorkFile) {
    Session session;
    session.writeFile("C:\\T\\A.TXT", "abc");
    const auto run = runBatch(session,
                              "DIR C:\\T > C:\\T\\LISTA.TXT\n"
                              "DIR C:\\TMP | FIND \"$\" > C:\\T\\TUBO.TXT\n");
    const std::string listing = session.readFile("C:\\T\\LISTA.TXT");
    EXPECT_THAT(listing, HasSubstr("A.TXT, 3 byte")) << run;
    EXPECT_THAT(listing, HasSubstr("1 file, 3 byte, 0 cartelle.")) << listing;
    EXPECT_EQ(session.readFile("C:\\T\\TUBO.TXT"), "") << run;
}

}  // namespace
