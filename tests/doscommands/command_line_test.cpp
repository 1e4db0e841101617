/*
 * Drives the DOS command prompt with scripted keys and checks what it speaks, which programs run
 * and what is left on disk. Most session tests go through type(); composed() serves where only the
 * text built in the field matters, and reads it back from a programs menu entry. The CommandHelp
 * and InternalCommands tests call the parsing functions directly, without a session. Within one
 * test the session keeps its files from one script to the next, so the order of steps counts.
 */
#include "dialogs/VOCEMENU.h"
#include "doscommands/COMANDI.h"
#include "doscommands/SINTASSI.h"
#include "tests/doscommands/fixture.h"

namespace {

using testing::ElementsAre, testing::HasSubstr;

class CommandLine : public DosCommands {
protected:
    // Adds the Esc that leaves the prompt, since run() fails any script that does not take the
    // user all the way out.
    support::Run type(const std::string& script) {
        return run(CodiceGestioneFile::Normale, script + "\nkey Esc");
    }

    // What the keys leave in the field, read from the entry that the programs menu makes of it.
    std::string composed(const std::string& script) {
        // Removing the menu file first makes each call start without a menu, so the entry created
        // here is the only one and its line begins at the first character.
        const std::string file = "C:\\NAVRO\\DATI\\PROGRAM.DAT";
        session.remove(file);
        const auto result =
            session.enter({"QUIRDA", CodiceComandi::MenuProgrammi},
                          "key s\n" + script + "\nkey Enter\n" + enter("x") + "key Enter Enter s");
        const std::string line = session.readFile(file);
        EXPECT_TRUE(line.starts_with("x\2\5")) << result;
        // Three characters precede the command, and two digits and the line end follow it. For
        // x\2\5DIR00 plus line end the length is 10, so 10 - 7 = 3 characters from position 4 give
        // DIR.
        return Porzione(line, 4, Lunghezza(line) - 7);
    }
};

TEST_F(CommandLine, RunsACommandOnceAndComesBack) {
    session.writeFile("C:\\LAVORO\\UNO.TXT", "1");
    const auto result =
        type("key Ctrl+D Down Enter\ntype l\nkey Enter Enter\n" + enter("dir /w >> l.txt") + "key Up Alt+D");
    EXPECT_THAT(session.readFile("C:\\LAVORO\\L.TXT"), HasSubstr("UNO.TXT"));
    // Appending with >> makes a second run visible: one listing splits into 2 pieces around
    // UNO.TXT, two listings would give 3.
    EXPECT_EQ(Dividi(session.readFile("C:\\LAVORO\\L.TXT"), "UNO.TXT").size(), 2u);
    // The prompt gives way to the command and is started again after it, hence QUIRDA on both
    // sides of COMMAND.
    EXPECT_THAT(result.programs(), ElementsAre("QUIRDA", "COMMAND", "QUIRDA", "NAVROMEN"));
    EXPECT_TRUE(result.saidInOrder({"dir /w", "Comando DOS da eseguire:", "dir /w", "corrente: C, LAVORO"}))
        << result;
    EXPECT_FALSE(session.exists("C:\\NAVRO\\DOPONAVR.BAT"));
}

TEST_F(CommandLine, OutputIsSpokenOnlyAfterCtrlP) {
    session.writeFile("C:\\NAVRO\\DATI\\PERCORSI.DAT",
                      IntestazioneFileRighe() + "PARLA.BAT  \2C:\\DOS\\\r\n");
    session.writeFile("C:\\A.TXT", "Primo testo\r\n");
    session.writeFile("C:\\B.TXT", "Secondo testo\r\n");
    // Two presses switch speech on and off again, so a.txt is typed out in silence; the third
    // press switches it on for b.txt. Space answers the request for a key that follows spoken
    // output.
    const auto result = type("key Ctrl+P Ctrl+P\n" + enter("type a.txt") + "key Ctrl+P\n" +
                             enter("type b.txt") + "key Space\n" + enter("zzz"));
    EXPECT_TRUE(result.saidInOrder({"Attivàto parla", "Disattivàto parla", "Attivàto parla", "Secondo testo",
                                    "Premere un tasto", "Comando DOS da eseguire", "ZZZ"}))
        << result;
    EXPECT_FALSE(result.said("Primo testo")) << result;
}

// The user's own batch for the aid may change folder; the command still works where it was typed.
TEST_F(CommandLine, TheAidOfTheUsersBatchLeavesTheCommandInItsFolder) {
    session.writeFile("C:\\NAVRO\\AUSILI.BAT", "cd \\PARLA\r\n");
    // The same name in both folders shows where the relative pattern of del took effect: only the
    // copy in LAVORO may go.
    session.writeFile("C:\\PARLA\\X.BAK", "aid");
    session.writeFile("C:\\LAVORO\\X.BAK", "work");
    const auto result = type("key Ctrl+D Down Enter\ntype l\nkey Enter Enter\nkey Ctrl+P\n" +
                             enter("del *.bak") + "key Space");
    EXPECT_TRUE(result.saidInOrder({"Attivàto parla", "Premere un tasto", "Comando DOS da eseguire"}))
        << result;
    EXPECT_EQ(session.readFile("C:\\PARLA\\X.BAK"), "aid");
    EXPECT_FALSE(session.exists("C:\\LAVORO\\X.BAK")) << result;
}

TEST_F(CommandLine, TheEverydayCommandsWorkThroughTheBatch) {
    std::string script;
    for (const char* command : {"md w", "echo rosa> w\\a.txt", "copy w\\a.txt b.txt", "ren b.txt c.txt",
                                "del w\\a.txt", "rd w", "set fiore=viola", "echo echo %fiore%> d.bat",
                                "call d > e.txt", "find /c \"rosa\" c.txt > f.txt", "cd dos", "cd > g.txt"})
        script += enter(command);
    const auto result = type(script);
    EXPECT_FALSE(session.exists("C:\\W") || session.exists("C:\\B.TXT")) << result;
    // The typed command reaches DOS in capitals, so the file holds ROSA. FIND minds the case, so
    // the count of 1 in F.TXT needs its search word capitalized too.
    EXPECT_EQ(session.readFile("C:\\C.TXT"), "ROSA\r\n");
    // One command sets the variable and a later one uses it, so VIOLA appears only if the
    // environment outlives a single command.
    EXPECT_THAT(session.readFile("C:\\E.TXT"), HasSubstr("VIOLA"));
    EXPECT_THAT(session.readFile("C:\\F.TXT"), HasSubstr("1"));
    // A cd run as a command does not move the prompt: the next command starts in the root again,
    // which is why G.TXT lies there and names C:\.
    EXPECT_EQ(session.readFile("C:\\G.TXT"), "C:\\\r\n");
}

TEST_F(CommandLine, DotsAndBackslashChangeFolderOnTheSpot) {
    session.writeFile("C:\\W\\X\\Y\\Z\\F", "");
    const auto result =
        type("key Ctrl+D Down Enter\ntype w\nkey Enter Down Enter Down Enter Down Enter Enter\n" +
             enter(".") + "key Alt+D\n" + enter("..") + "key Alt+D\n" + enter("\\") + "key Enter Alt+D");
    EXPECT_TRUE(result.saidInOrder({"corrente: C, W X Y", "corrente: C, W X", "corrente: C, radice"}))
        << result;
    // The first expected phrase is also the beginning of this one, so the ordered check alone
    // would not notice that the prompt had stayed in Z.
    EXPECT_FALSE(result.said("corrente: C, W X Y Z")) << result;
    // No COMMAND in the chain: the prompt handles these three inputs itself, and the new folder
    // lasts, unlike that of a cd sent to DOS.
    EXPECT_THAT(result.programs(), ElementsAre("QUIRDA", "NAVROMEN"));
}

TEST_F(CommandLine, ChoosersComposeTheCommand) {
    for (const std::string file : {"A.EXE", "B.BAT", "NOTE.TXT", "Z.COM"})
        session.writeFile("C:\\UTIL\\" + file, "x");
    session.writeFile("C:\\SOLO\\UNICO.EXE", "x");
    const std::string intoUtil = "key Down Enter\ntype u\nkey Enter\n";
    const std::pair<std::string, std::string> cases[] = {
        {"type c\nkey Shift+F5 Enter", "CALL"},
        {"type dir\nkey Shift+F5 Shift+F7 Down Enter Enter\ntype x", "DIR /W X"},
        {"type dir\nkey Shift+F5 Shift+F7 Enter Down Enter", "ECHO"},
        {"type type\nkey Shift+F9 Enter\n" + intoUtil + "key Enter\ntype n\nkey Enter",
         "TYPE C:\\UTIL\\NOTE.TXT"},
        {"type dir\nkey Shift+F9 Enter Esc\ntype x", "DIR C:X"},
        {"type dir\nkey Shift+F9 Enter\n" + intoUtil + "key Enter \\", "DIR C:\\UTIL"},
        {"type \\util\\pkzip -a\nkey Shift+F10 Ctrl+End Enter", "C:\\UTIL\\Z.COM"},
        {"type util\nkey Shift+F10 Down Enter", "C:\\UTIL\\B.BAT"},
        {"key Ctrl+D\n" + intoUtil + "type m\nkey Enter Enter", "C:\\UTIL\\A.EXE"},
        {"key Ctrl+D Down Enter\ntype s\nkey Enter\ntype u\nkey Enter", "C:\\SOLO\\UNICO.EXE"},
        {"type type\nkey Ctrl+R\n" + enter("note.*") + "key s", "TYPE C:\\UTIL\\NOTE.TXT"},
        {"type type\nkey Ctrl+R Enter", "TYPE"},
    };
    for (const auto& [script, command] : cases) EXPECT_EQ(composed(script), command) << script;

    // 4 + 115 = 119 characters. The path found, C:\UTIL\NOTE.TXT, has 16 and is left out whole
    // rather than cut, while the single y still goes in as the 120th.
    const std::string nearlyFull = "REM " + Ripeti('X', 115);
    EXPECT_EQ(composed("type " + nearlyFull + "\nkey Ctrl+R\n" + enter("note.*") + "key s y"),
              nearlyFull + "Y");
}

// In a batch %1 stands for the first argument. Passed on unchanged, the chosen name would shrink
// to C:\A.TXT with no argument given, and del would remove the other file.
TEST_F(CommandLine, APercentSignInAChosenNameIsNoVariable) {
    session.writeFile("C:\\A%1.TXT", "chosen");
    session.writeFile("C:\\A.TXT", "other");
    type("type del\nkey Ctrl+R\n" + enter("a%1.txt") + "key s Enter");
    EXPECT_FALSE(session.exists("C:\\A%1.TXT"));
    EXPECT_TRUE(session.exists("C:\\A.TXT"));
}

TEST_F(CommandLine, WithoutAListOfCommandsSaysSo) {
    session.writeFile("C:\\NAVRO\\GUIDA\\DOS6_22.DAT", "");
    const auto result = type("key Shift+F5");
    EXPECT_TRUE(result.said("Lista comandi non prevista")) << result;
}

TEST_F(CommandLine, ExplainsTheTypedCommand) {
    const auto result = type(
        "key Shift+F6\ntype zzz\nkey Shift+F6 Ctrl+Y\ntype cls\nkey Shift+F6 Shift+F7 Ctrl+Y\n"
        "type echo\nkey Shift+F6 Space Ctrl+Y\ntype dir /w\nkey Shift+F6 Shift+F8 Space");
    EXPECT_TRUE(result.saidInOrder(
        {"Nessun comando DOS impostato.", "Comando: ZZZ, non riconosciuto.", "CLS, e nient' altro.",
         "Il comando: CLS, non prevede opzioni.", "Sono possibili: 3 sintassi", "Sintassi 3: ECHO. OFF.",
         "DIR. Argomento facoltativo: un' unità disco, oppure: un percorso", "Elenca i file"}))
        << result;
    EXPECT_FALSE(session.exists("C:\\TMP\\HELP.TMP") || session.exists("C:\\TMP\\HELP.INP"));
}

// A program that dies while it gives its help leaves no part of it to be read as the whole.
TEST_F(CommandLine, TheHelpOfAProgramThatDiesIsNotRead) {
    // The program writes one line before it kills itself, so there is partial help that could be
    // read by mistake.
    session.writeProgram("C:\\DOS\\MUORE.EXE", "printf 'Aiuto a met\\r\\n'; kill -9 $$");
    session.expectKill();
    const auto result = type("type muore\nkey Shift+F8 Space");
    EXPECT_TRUE(result.said("Comando: MUORE, non riconosciuto.")) << result;
    EXPECT_FALSE(result.said("Aiuto a met")) << result;
    EXPECT_FALSE(session.exists("C:\\TMP\\HELP.TMP"));
}

// Help is asked for the name alone. With the rest of the line kept, the first command would
// overwrite LISTA.TXT and the second would start PROG, which leaves the file RAN. The path=x case
// comes before find on purpose: FIND is a program on disk, and its help shows that the search path
// was not changed.
TEST_F(CommandLine, HelpRunsNothingOfWhatFollowsTheName) {
    session.writeFile("C:\\LISTA.TXT", "kept");
    session.writeProgram("C:\\PROG.EXE", "echo > RAN");
    const auto result = type(
        "type dir>lista.txt\nkey Shift+F6 Ctrl+Y\ntype dir|prog\nkey Shift+F6 Ctrl+Y\n"
        "type path=x\nkey Shift+F6 Ctrl+Y\ntype find\nkey Shift+F6");
    EXPECT_TRUE(result.saidInOrder({"DIR. Argomento", "DIR. Argomento", "PATH. Argomento", "FIND. Opzioni."}))
        << result;
    EXPECT_EQ(session.readFile("C:\\LISTA.TXT"), "kept");
    EXPECT_FALSE(session.exists("C:\\RAN"));
}

TEST_F(CommandLine, OptionsAreAddedKeptAndRemoved) {
    session.writeProgram("C:\\X.EXE", "printf 'Prova.\\r\\n\\r\\n /A | /B  Una.\\r\\n /C  Altra.\\r\\n'");
    // Space toggles the option under the cursor: with /W typed, marking /P and unmarking /W gives
    // DIR /P. Options the list does not know, such as /Z, stay in place. With nothing marked,
    // Enter takes the current line, and from the alternatives /A | /B it takes the last one.
    const std::pair<std::string, std::string> cases[] = {
        {"type dir /w\nkey Shift+F7 Space Down Space Enter", "DIR /P"},
        {"type dir /p\nkey Shift+F7 Space Enter", "DIR"},
        {"type dir /p /z a\nkey Shift+F7 Enter", "DIR /P /Z A"},
        {"type dir /p /w a\nkey Shift+F7 Space Down Space Enter", "DIR A"},
        {"type dir\nkey Shift+F7 Space Esc", "DIR"},
        {"type x\nkey Shift+F7 Enter", "X /B"},
    };
    for (const auto& [script, command] : cases) EXPECT_EQ(composed(script), command) << script;
}

TEST_F(CommandLine, EveryListedCommandCanBeExplained) {
    std::string script = "key Shift+F5";
    std::vector<std::string> expected;
    for (const auto& line : RigheDelTesto(session.readFile("C:\\NAVRO\\GUIDA\\DOS6_22.DAT"))) {
        const std::string name = Rifila(Sinistra(line, 8));
        // ECHO has several syntaxes, so its explanation needs one more key before the list can
        // move on.
        script += name == "ECHO" ? " Shift+F6 Space Down" : " Shift+F6 Down";
        expected.push_back(name + (Contiene("CLS PAUSE VER", name) ? ", e nient' altro." : ". "));
    }
    const auto result = type(script + " Esc");
    EXPECT_TRUE(result.saidInOrder(expected)) << result;
    // Brackets belong to the written syntax and must have become words everywhere.
    EXPECT_EQ(result.spoken().find_first_of("[]"), std::string::npos) << result;
}

TEST(CommandHelp, PutsSyntaxIntoWords) {
    // A syntax starts at a line that begins with the command's name, in the same case, and runs on
    // through indented lines; X altro after a blank line is not taken. Parts written without a
    // space, like [unità:]percorso, form one argument, and with a space two. Lines that come out
    // as the same sentence are said once, so /V and /Q share one.
    const std::pair<std::vector<std::string>, std::vector<std::string>> cases[] = {
        {{"Elenca.", "", "X [unità:][percorso][nomefile] [/P]", "  [/A[[:]attributi]]", "", "X altro"},
         {"X. Argomento facoltativo: un' unità disco, oppure: un percorso, oppure: un nome di ≡file. Opzioni."}},
        {{"X [/V] [unità:]percorso", "X [/Q] [unità:]percorso", "X [unità:] periferica", "nome  Descrizione"},
         {"X. Opzioni. Argomento: un percorso.",
          "X. Argomento facoltativo: un' unità disco. Argomento: una periferica."}},
        {{"X [ON | OFF] /S,", "X"}, {"X. [ON , oppure: OFF]. opzione: S.", "X, e nient' altro."}},
        {{"x [unità:]"}, {}},
    };
    for (const auto& [lines, sentences] : cases) EXPECT_EQ(SintassiInParole({"X", lines}), sentences);
}

TEST(CommandHelp, RewritesLinesForSpeech) {
    // A preposition before the option merges with the article: di gives dell'opzione and in gives
    // nell'opzione. Only whole words get the ≡ mark, so nomefile and files stay as they are.
    const std::pair<std::string, std::string> cases[] = {
        {"Usare /S per cercare", "Usare l'opzione: S, per cercare"},
        {" il valore di /N ", "il valore dell'opzione: N"},
        {"con l'opzione /AB, o in /C.", "con l'opzione: AB, o nell'opzione: C."},
        {"due  /X", "due  l'opzione: X"},
        {"file, nomefile, byte e files", "≡file, nomefile, ≡byte e files"},
    };
    for (const auto& [line, spoken] : cases) EXPECT_EQ(AdattaRigaAiuto(line), spoken);
}

TEST(CommandHelp, FindsTheOptions) {
    const auto& details = Parte::Dettagli;
    // An indented line without an option continues the description above it, or supplies it when
    // the option stood alone, as for /C. An unindented line does not, and /D without any text gets
    // no details part.
    EXPECT_THAT(OpzioniDelComando({"X",
                                   {"Senza / in testa", "x /Q  Zitto.", "Non la continua",
                                    "  /A o /B   Una riga", "     e un file.", "/C", "  Sotto.", "/D"}}),
                ElementsAre("Q" + details + "Zitto.", "A oppure B" + details + "Una riga e un ≡file.",
                            "C" + details + "Sotto.", "D"));
}

TEST(InternalCommands, AreFoundByTheirEnding) {
    // The word must be the ending of a command's name, not the reverse: D passes through CD, DI
    // fails although DIR begins with it, and XCOPY fails although it ends in COPY.
    for (const char* word : {"CD", "cd", "D", "VOL"}) EXPECT_TRUE(ComandoInterno(word)) << word;
    for (const char* word : {"XCOPY", "DI"}) EXPECT_FALSE(ComandoInterno(word)) << word;
}

}  // namespace
