// The console programs as real processes, run by the launcher from the after-exit batch.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/session.h"

namespace {

using support::Run;
using support::Session;
using testing::Contains;
using testing::HasSubstr;

Run runBatch(Session& session, const std::string& lines, std::string_view script = {}) {
    session.writeFile("C:\\PROVA.TXT", "@ ECHO OFF\n" + lines);
    session.writeProgram("C:\\NAVRO\\PROG\\PRIMO.EXE", "cp PROVA.TXT NAVRO/DOPONAVR.BAT");
    return session.enter({.program = "PRIMO"}, script);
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

}  // namespace
