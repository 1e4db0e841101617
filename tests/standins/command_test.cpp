// The command runner, FIND and the interpreter.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/command_line.h"
#include "platform/drives.h"
#include "standins/command/interpreter.h"
#include "standins/helpers/helpers.h"
#include "tests/support/host_files.h"
#include "tests/support/test_machine.h"

namespace {

using namespace machine;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using Words = std::vector<std::string>;

// Runs command lines inside the test's own process, on a TestMachine whose current folder is C:\W.
// The put and get helpers work in that folder.
class Commands : public testing::Test {
protected:
    Commands() {
        // COMMAND is served by the interpreter itself, which gets the raw tail and not the split
        // words, because spaces and quotes matter to its own parsing.
        pc.provide("COMMAND", [](const Words&) { return interpreter::start(process::commandTail()); });
        files::makeFolder("C:\\W");
        drives::changeFolder("C:\\W");
    }

    // Gives -1 when nothing was started, so that a missing program differs from one that ran and
    // returned 0.
    int run(std::string_view line) {
        const auto outcome = process::runLine(line);
        return outcome.started() ? outcome.exitCode : -1;
    }
    // The result is kept in C:\TMP, outside C:\W, so that listings of the current folder do not
    // show it. The exit code is dropped.
    std::string output(const std::string& line) {
        run(line + " > C:\\TMP\\OUT");
        return pc.readFile("C:\\TMP\\OUT");
    }
    void put(const std::string& name, std::string_view bytes) { pc.writeFile("C:\\W\\" + name, bytes); }
    std::string get(const std::string& name) { return pc.readFile("C:\\W\\" + name); }
    static Words names(std::string_view pattern = "*.*") {
        Words found;
        for (const auto& entry : *files::find(pattern, attribute::none)) found.push_back(entry.name);
        return found;
    }

    support::TestMachine pc;
};

TEST(CommandLine, SplitsNameTailAndRedirections) {
    const struct {
        // The name is put in capitals and ends at a slash, a backslash, an equals sign or the dots
        // of "cd..", while VER.EXE stays whole. Redirections are cut out but the blanks around
        // them remain, hence the two after "/?". Quotes protect > and |, and a \r ends the line,
        // so the "> X" after it counts for nothing.
        const char *line, *name, *tail, *input, *output;
    } cases[] = {{"dir/? < A.INP > B.TMP", "DIR", "/?  ", "A.INP", "B.TMP"},
                 {"FIND /I \"a>b|c\" X> NUL", "FIND", " /I \"a>b|c\" X", "", "NUL"},
                 {"cd..", "CD", "..", "", ""},
                 {"CD\\A", "CD", "\\A", "", ""},
                 {"path=C:\\", "PATH", "=C:\\", "", ""},
                 {"VER.EXE 1", "VER.EXE", " 1", "", ""},
                 {"c:\\dos\\prog a \r> X", "C:\\DOS\\PROG", " a ", "", ""},
                 {">>LOG echo a", "ECHO", " a", "", "LOG"}};
    for (const auto& [line, name, tail, input, output] : cases) {
        const auto stage = command::parse(line).at(0);
        // An absent redirection is compared as an empty text.
        EXPECT_EQ(std::tuple(stage.name, stage.tail, stage.input.value_or(""), stage.output.value_or("")),
                  std::tuple(name, tail, input, output))
            << line;
    }
}

TEST_F(Commands, LookupPrefersTheCurrentFolderThenComExeBat) {
    pc.writeFile("C:\\DOS\\P.COM", "x");
    EXPECT_EQ(command::locate("P"), "C:\\DOS\\P.COM");
    put("P.BAT", "x");
    // A batch file in the current folder wins over a program on the path; asking for programs
    // alone passes it by. In the same folder, EXE then comes before BAT.
    EXPECT_EQ(command::locate("P"), "P.BAT");
    EXPECT_EQ(command::locate("P", command::Wanted::programs), "C:\\DOS\\P.COM");
    put("P.EXE", "x");
    EXPECT_EQ(command::locate("P"), "P.EXE");
    // A name with a folder is looked for in that folder and not along the path.
    EXPECT_EQ(command::locate(".\\FIND"), std::nullopt);
}

TEST_F(Commands, ExitCodePassesThroughRedirectionAndStartFolderIsUndone) {
    pc.provide("PROVA", [](const Words& words) {
        EXPECT_THAT(words, ElementsAre("A:", "/V:\"\""));
        // The program sees the start folder given to runLine, and the caller's folder is back once
        // it ends.
        EXPECT_EQ(*drives::currentFolder('C'), "DOS");
        return 11;
    });
    EXPECT_EQ(process::runLine("PROVA A: /V:\"\" > NUL\r", "C:\\DOS").exitCode, 11);
    EXPECT_EQ(*drives::currentFolder('C'), "W");
    EXPECT_FALSE(process::runLine("PROVA", "C:\\MANCA").started());

    put("OLD.TXT", "vecchio");
    // The output file is emptied even though the command does not exist.
    EXPECT_EQ(run("ZZZ/? > OLD.TXT"), -1);
    EXPECT_EQ(get("OLD.TXT"), "");
}

TEST_F(Commands, HelpersPassTheExitCodeOnAndNeverHideAMissingProgram) {
    // Returns 50 just when the words arrive exactly as given, so a lost or altered word shows up
    // as 1.
    pc.provide("PROVA", [](const Words& words) { return words == Words{"A#", "B"} ? 50 : 1; });
    put("AUSILI.BAT", "@CD \\DOS");
    // The # that ends the first word closes the program's name; the one in "A#" belongs to an
    // ordinary word and must survive.
    EXPECT_EQ(helpers::start("XUNZIP", Words{"C:\\DOS\\PROVA.EXE#", "A#", "B"}), 50);
    EXPECT_EQ(helpers::start("EXEC", Words{"@AUSILI.BAT", "PROVA", "A#", "B"}), 50);
    // The batch run before the program moves to \DOS, but that move does not outlast the helper.
    EXPECT_EQ(*drives::currentFolder('C'), "W");
    EXPECT_NE(helpers::start("XFORMAT", Words{"C:\\DOS\\FORMAT.COM#", "A:"}), 0);
    EXPECT_NE(helpers::start("EXEC", Words{"@AUSILI.BAT", "MANCA"}), 0);
}

TEST_F(Commands, FindTakesAnyWordAsItStands) {
    put("A.TXT", "uno /V a\">X.TXT perchÉ\r\n");
    // Puts "Con" just before the 64 KB boundary and "fine" after it, so a search that reads in
    // blocks must join them.
    put("BIG.TXT", std::string(64 * 1024 - 3, 'x') + "Confine");
    // A trap: if the search started this batch in place of the real FIND, A.TXT would be deleted
    // and the listing below would lack it.
    put("FIND.BAT", "@DEL A.TXT");
    auto nul = *File::open("NUL", OpenMode::create);
    const auto find = [&](const std::string& word, const std::string& file) {
        // Words go over as a list, without being joined into a line, so quotes, > and a leading
        // slash are plain text to look for.
        return process::runWords("FIND", {"/I", word, file}, &nul);
    };
    // 0 is found, 1 not found and, further down, 2 a file that cannot be read. The quotes in
    // "\"uno\"" are part of the word, so it does not match. Accented letters ignore case too, and
    // an empty word matches nothing.
    const std::pair<const char*, int> cases[] = {{"UNO", 0},       {"/v", 0},      {"/C", 1},     {"/?", 1},
                                                 {"a\">X.TXT", 0}, {"\"uno\"", 1}, {"perché", 0}, {"", 1}};
    for (const auto& [word, code] : cases) EXPECT_EQ(find(word, "A.TXT").exitCode, code) << word;
    EXPECT_EQ(find("confine", "BIG.TXT").exitCode, 0);
    EXPECT_EQ(find("uno", "MANCA").exitCode, 2);
    EXPECT_THAT(names(), ElementsAre("A.TXT", "BIG.TXT", "FIND.BAT"));

    // FIND.BAT is now the one left by that name, and it must not be started in its place.
    files::remove("C:\\DOS\\FIND.EXE");
    EXPECT_FALSE(find("uno", "A.TXT").started());
}

TEST_F(Commands, PrintWhatTheyAreAskedFor) {
    // Holds 23 bytes in all, but as text it ends at \x1A, so "oltre" is counted by DIR and not
    // shown by TYPE. A lone \n ends a line as \r\n does.
    put("A.TXT", "Uno\r\ndi \"due\"\nuno\x1Aoltre");
    // Packed as FAT does: 45 years after 1980, month 3, day 1, then 14 hours and 30 minutes, which
    // DIR prints as 01/03/2025 14:30.
    File::open("A.TXT", OpenMode::readWrite)->setStamp({(45 << 9) | (3 << 5) | 1, (14 << 11) | (30 << 5)});
    files::makeFolder("SUB");
    const std::pair<const char*, const char*> cases[] = {
        {"DIR", "Cartella C:\\W\r\nA.TXT, 23 byte, 01/03/2025 14:30\r\nSUB, cartella, "},
        {"dir/w", "A.TXT, SUB\\\r\n1 file, 23 byte, 1 cartella.\r\n"},
        {"DIR SUB", "Cartella C:\\W\\SUB\r\n0 file"},
        {"CALL LH CD", "C:\\W\r\n"},
        {"PATH", "PATH=C:\\DOS"},
        {"SET", "TEMP=C:\\TMP"},
        {"VER", "6.22"},
        {"VOL", "Il disco C "},
        {"FIND /N \"\"\"due\" *.TXT", "File A.TXT\r\n2: di \"due\"\r\n"},
        {"FIND /V/C \"no\" < A.TXT", "1\r\n"}};
    for (const auto& [line, text] : cases) EXPECT_THAT(output(line), HasSubstr(text)) << line;
    // The last line has no line end of its own, and FIND adds one.
    EXPECT_EQ(output("TYPE A.TXT | FIND /I \"uno\""), "Uno\r\nuno\r\n");
    // The pipe must leave no work file of its own behind.
    EXPECT_THAT(names("C:\\TMP\\*.*"), ElementsAre("OUT"));
    EXPECT_EQ(pc.spoken(), "");
}

TEST_F(Commands, ErrorsAreSpokenAndNeverRedirected) {
    put("A.TXT", "a");
    put("B.TXT", "b");
    const std::pair<const char*, const char*> cases[] = {{"CALL zzz", "Comando non riconosciuto: ZZZ."},
                                                         {"CALL A.TXT", "Impossibile eseguire A.TXT."},
                                                         {"DATE", "non è disponibile"},
                                                         {"A:", "Il disco A non è pronto."},
                                                         {"Q:", "Unità non valida"},
                                                         {"CD MANCA", "Cartella non trovata"},
                                                         {"DIR /Z", "Opzione non valida"},
                                                         {"DEL", "Manca un argomento"},
                                                         {"DEL A.TXT B.TXT", "Troppi argomenti"},
                                                         {"REN A.TXT B.TXT", "B.TXT esiste già."},
                                                         {"RD \\DOS", "non è una cartella vuota"},
                                                         {"COPY A.TXT ..\\W", "su sé stesso"},
                                                         {"COPY *.TXT B.T?T", "stesso nome"},
                                                         {"COPY A.TXT PRN", "Non si può copiare su PRN"}};
    for (const auto& [line, message] : cases) {
        // Cleared for each row, or a message from an earlier one could satisfy the check.
        pc.clearTranscript();
        EXPECT_NE(run(std::string(line) + " > C:\\TMP\\OUT"), 0) << line;
        // The redirected file stays empty: the message is heard even when output is sent
        // elsewhere.
        EXPECT_EQ(pc.readFile("C:\\TMP\\OUT"), "") << line;
        EXPECT_THAT(pc.spoken(), HasSubstr(message)) << line;
    }
    // The refused DEL, REN and COPY lines must not have touched either file, not even the first
    // one named.
    EXPECT_EQ(get("A.TXT") + get("B.TXT"), "ab");
    EXPECT_EQ(drives::current(), 'C');
}

TEST_F(Commands, EveryListedCommandHasHelpThatTheCommandLineCanExplain) {
    const std::string list = pc.readFile("C:\\NAVRO\\GUIDA\\DOS6_22.DAT");
    Words listed;
    // A record is a line: eight characters of name, a byte of value 2, then the rest up to \n. The
    // walk ends when the last record's \n is the final byte of the file.
    for (std::size_t at = 0; at < list.size(); at = list.find('\n', at) + 1) {
        ASSERT_EQ(list[at + 8], 2);
        const std::string name(command::trimmed(list.substr(at, 8)));
        const std::string help = output(name + "/?");
        // The help opens with a description; the syntax line with the name comes after a blank
        // line.
        EXPECT_FALSE(help.starts_with(name)) << name;
        EXPECT_THAT(help, HasSubstr(".\r\n\r\n" + name));
        // Each option starts a line with two blanks and a slash, and its text must close with a
        // full stop just before the \r.
        for (auto option = help.find("\n  /"); option != std::string::npos;
             option = help.find("\n  /", option + 1))
            EXPECT_EQ(help[help.find('\r', option) - 1], '.') << name;
        listed.push_back(name);
    }
    // Keeps the loop from passing on an empty or cut-off list.
    EXPECT_GT(listed.size(), 16u);
    EXPECT_TRUE(std::ranges::is_sorted(listed));
    EXPECT_THAT(output("DIR/?"), HasSubstr("\nDIR [unità:][percorso][nomefile] [/P] [/W]\r\n\r\n  /P  "));
}

TEST_F(Commands, CopyKeepsDatesAndLongNamesAndJoinsFiles) {
    support::writeHostFile(pc.hostFolder() + "/W/Lettera a Mario.txt", "cara");
    const std::string alias = files::shortName("Lettera a Mario.txt");
    const FileStamp stamp{0x2165, 0x52E0};
    File::open(alias, OpenMode::readWrite)->setStamp(stamp);
    // The second copy goes over files that already exist, and the final backslash must make no
    // difference.
    EXPECT_EQ(run("MD SUB") + run("COPY *.* SUB") + run("COPY *.* SUB\\"), 0);
    EXPECT_EQ(*files::longName("SUB\\" + alias), "Lettera a Mario.txt");
    EXPECT_EQ(files::info("SUB\\" + alias)->stamp, stamp);

    put("A.1", "a");
    put("B.1", "b");
    // The second "COPY *.1 T.1" also matches T.1 itself, which must not be added to its own
    // content: it stays "ab". Without a target, "A.1 + B.1" is joined into A.1, so this has to
    // come after the copies that need A.1 as "a".
    EXPECT_EQ(run("COPY *.1 T.1") + run("COPY *.1 T.1") + run("COPY A.1 + B.1") + run("REN *.1 *.2"), 0);
    EXPECT_EQ(get("T.2") + ' ' + get("A.2"), "ab ab");
}

TEST_F(Commands, CopyNeverCostsTheFileItWouldReplace) {
    pc.insert('A', {.capacity = 4096});
    pc.writeFile("A:\\X.TXT", "vecchio");
    put("X.TXT", std::string(10000, 'x'));
    // 10000 bytes cannot fit on a disk of 4096. The old X.TXT must survive the attempt to replace
    // it, and the new Y.TXT must not be left half written.
    EXPECT_NE(run("COPY X.TXT A:") + run("COPY X.TXT A:Y.TXT"), 0);
    EXPECT_THAT(pc.spoken(), HasSubstr("Il disco è pieno."));
    EXPECT_EQ(pc.readFile("A:\\X.TXT"), "vecchio");
    EXPECT_THAT(names("A:*.*"), ElementsAre("X.TXT"));

    const std::string alias = files::shortName("Capitolo 1.txt");
    // Two different long names share one short name, which the rest of the test depends on. COPY
    // must then refuse to replace a file that is the same by alias alone.
    ASSERT_EQ(files::shortName("Capitolo 01.txt"), alias);
    support::writeHostFile(pc.hostFolder() + "/W/Capitolo 1.txt", "mio");
    support::writeHostFile(pc.hostFolder('A') + "/Capitolo 01.txt", "altro");
    EXPECT_NE(run("COPY " + alias + " A:"), 0);
    EXPECT_EQ(pc.readFile("A:\\" + alias), "altro");
}

TEST_F(Commands, DeletingEverythingAsksAloud) {
    put("A.TXT", "a");
    put("B.DOC", "b");
    put("C", "c");
    EXPECT_EQ(run("DEL *.TXT"), 0);
    // Neither x, n nor Esc counts as a yes. The three lines are different ways of naming all
    // files: a pattern, the folder itself and a mask of question marks, the last with its input
    // taken from NUL.
    pc.script("type xn\nkey Esc");
    for (const char* line : {"DEL *.*", "DEL \\W", "DEL ????????.??? < NUL"}) EXPECT_NE(run(line), 0);
    EXPECT_THAT(pc.spoken(), HasSubstr("Cancellare tutti i file"));
    EXPECT_THAT(names(), ElementsAre("B.DOC", "C"));
    // Just s confirms, and then the dot stands for everything in the current folder.
    pc.script("type s");
    EXPECT_EQ(run("ERASE ."), 0);
    EXPECT_THAT(names(), ElementsAre());
}

TEST_F(Commands, BatchReachesItsLastLineWhateverItsCommandsDo) {
    // ALTRO is started without CALL, so control does not come back and the "ECHO mai" after it is
    // not reached. %1 is the caller's word, %% gives one percent sign, and %temp% is found
    // whatever its case.
    put("SUB.BAT", "ECHO %1 100%% %temp%\nALTRO\nECHO mai\n");
    put("ALTRO.BAT", "ECHO.\r\nIF EXIST X GOTO FINE\r\nECHO mai\r\n:FINE");
    // Calls itself over and over, also through a second COMMAND, so the limit on nested batch
    // files has to hold across interpreters and stop the whole tree.
    put("SE.BAT", "CALL SE\r\nCALL SE\r\nCALL COMMAND /C SE\r\n");
    // Deletes itself on its second line and still runs to the last, which has no line end. An
    // unknown command, a called EXIT and the refused nesting do not stop it either.
    put("VIA.BAT",
        "@ ECHO OFF\r\nCALL DEL VIA.BAT\r\nCALL SUB uno>L.TXT\r\nZZZ\r\nCALL EXIT\r\nCALL SE\r\nREM > L.TXT\r\n"
        "CALL TYPE L.TXT >> L.TXT\r\nC:\r\nCD \\\r\nSET NAVROPROG=QUIRDA");
    EXPECT_EQ(run("VIA"), 0);
    // REM with a redirection leaves the file alone, and appending L.TXT to itself doubles it once
    // instead of feeding on its own growth.
    EXPECT_EQ(get("L.TXT"), "uno 100% C:\\TMP\r\n\r\nuno 100% C:\\TMP\r\n\r\n");
    EXPECT_THAT(pc.spoken(), HasSubstr("Troppi file batch"));
    // The folder and the variable set by the batch last after it ends.
    EXPECT_EQ(*drives::currentFolder('C'), "");
    EXPECT_EQ(process::variable("NAVROPROG"), "QUIRDA");
    // Nothing with BATCH in its text may stay in the environment, where later programs would
    // inherit it.
    EXPECT_THAT(process::environment(), Not(testing::Contains(HasSubstr("BATCH"))));
}

}  // namespace
