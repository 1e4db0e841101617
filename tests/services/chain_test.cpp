// The start sequence, the hand-over state, and going from program to program.

#include "dialogs/FILESEQ.h"
#include "dialogs/GANCI.h"
#include "dialogs/RICHIEST.h"
#include "dialogs/SHELL.h"
#include "platform/drives.h"
#include "speech/NUMLETT.h"
#include "speech/TASTI.h"
#include "tests/services/fixture.h"

namespace {

using namespace std::string_literals;
using machine::process::setVariable;
using testing::HasSubstr;

// The refusal has to come before the settings are touched: the message is on the screen, the
// program ends, and no configuration file has been made.
TEST(Start, RefusesToRunWithoutTheLauncher) {
    const support::TestMachine pc;
    setVariable("NAVROPATH", "");
    EXPECT_THROW(AvviaProgramma("NAVROMEN"), support::ProgramEnded);
    EXPECT_THAT(pc.screenText(), HasSubstr("Eseguire il comando: NAVRO"));
    EXPECT_FALSE(pc.exists(configurationFile));
}

// Another program gets the default values in memory, such as 49 for the letter echo, without
// writing them down. The DATI folder is then removed, to show that the main menu can save even
// when it is gone.
TEST(Start, OnlyTheMainMenuSavesTheDefaults) {
    support::TestMachine pc;
    AvviaProgramma("CALCOLO");
    EXPECT_EQ(OpzioniEcoLettere, 49);
    EXPECT_FALSE(pc.exists(configurationFile));
    ASSERT_EQ(machine::files::removeFolder("C:\\NAVRO\\DATI"), machine::DosError::none);
    AvviaProgramma("NAVROMEN");
    EXPECT_THAT(pc.readFile(configurationFile), testing::StartsWith(" 2 \r\n 1 \r\n 10 \r\n"));
}

using Environment = StartedProgram;

// Drive E: is made current so that it can be told from C: in the results.
TEST_F(Environment, NamesTheFolders) {
    pc.insert('E');
    machine::drives::setCurrent('E');
    const char* cases[][3] = {{" C:\\ TMP ", "", "C:\\TMP\\"},
                              {"\\TMP", "D:\\", "E:\\TMP\\"},
                              {" ", "LAVORO\\", "LAVORO\\"},
                              {"", "", "C:\\NAVRO\\"}};
    for (const auto& [temp, tmp, folder] : cases) {
        setVariable("TEMP", temp);
        setVariable("TMP", tmp);
        EXPECT_EQ(CartellaTemporanea(), folder);
    }
    // The programs' folder is worked out at the start of a program, so each new value of
    // NAVRODRIVE needs another start before it shows.
    for (const auto& [drive, folder] : {std::pair{"D", "E:\\NAVRO\\"}, {"C:", "C:\\NAVRO\\"}}) {
        setVariable("NAVRODRIVE", drive);
        AvviaProgramma("CALCOLO");
        EXPECT_EQ(CartellaProgrammi, folder);
    }
}

TEST_F(Environment, FindsPortsAndOutsidePrograms) {
    // Without the two data files, device 2 has the first serial port, device 5 the first printer
    // port, and no folder is known for ARJ.EXE.
    EXPECT_EQ(PortaDispositivo(2) + PortaDispositivo(5) + PercorsoProgramma("ARJ.EXE"), "COM1:9600LPT1");
    // Line n is for device n. A bare 2 is completed to COM2:9600 for device 2 but to LPT2 for
    // device 5, a speed after the colon is kept, and a blank line or one past the end, as for
    // device 7, gives COM1:9600.
    pc.writeFile("C:\\NAVRO\\PORTE.DAT", "\r\n2\r\n2:4800\r\n\r\n2\r\n");
    for (const auto& [device, port] :
         {std::pair{1, "COM1:9600"}, {2, "COM2:9600"}, {3, "COM2:4800"}, {5, "LPT2"}, {7, "COM1:9600"}})
        EXPECT_EQ(PortaDispositivo(device), port);

    // The number ahead of the lines is stored with the bytes of CR LF, so it must be read by its
    // size and not as a line. After the \2 comes the folder, whose blanks are trimmed and whose
    // last backslash is added if needed.
    ScriviFileRighe("C:\\NAVRO\\DATI\\PERCORSI.DAT",
                    {0x0A0D, {"ARJ.EXE    \2C:\\ARJ  ", "PKZIP.EXE  \2C:\\DOS\\", "RAR.EXE    \2"}});
    for (const auto& [name, folder] :
         {std::pair{"ARJ.EXE", "C:\\ARJ\\"}, {"PKZIP.EXE", "C:\\DOS\\"}, {"RAR.EXE", ""}, {"WIN.COM", ""}})
        EXPECT_EQ(PercorsoProgramma(name), folder);
}

using HandOver = StartedProgram;

// Numbers are written with a sign or blank before them and a blank after. The chain is the third
// line, the text the fourth and the answers the fifth, where a lone CR or a zero byte goes in as
// it is.
TEST_F(HandOver, HasEightLinesAndSurvivesAnyBytes) {
    ParametroNumerico = -3;
    ParametroSecondario = 5;
    ParametroTesto = "A.TXT";
    BufferRisposte = "12\2\r\0\1"s;
    ASSERT_TRUE(SalvaVariabili());
    EXPECT_EQ(pc.readFile(handOverFile), "-3 \r\n 5 \r\n\r\nA.TXT\r\n12\2\r\0\1\r\n 0 \r\n\r\n 0 \r\n"s);

    // A line end inside a text would add a line to the eight, so it needs another form in the
    // file. The texts with \xFF between CR and LF check that such bytes, when the text has them
    // already, also come back unchanged.
    for (const std::string& text :
         {"a\r\nb"s, "\n\r"s, "\r\n\r\n"s, "\r\xFF\n\r\xFF\xFF\n\r\xFF"s, "\x1A\0 "s}) {
        ParametroTesto = BufferRisposte = text;
        ASSERT_TRUE(SalvaVariabili());
        // Emptied first, so that what is compared can only have come from the file.
        ParametroTesto = BufferRisposte = "";
        CaricaConfigurazione();
        EXPECT_EQ(ParametroTesto, text);
        EXPECT_EQ(BufferRisposte, text);
    }
}

TEST_F(HandOver, DamagedCountsAsMissingAndSparesTheSettings) {
    const std::string settings = pc.readFile(configurationFile);
    // The first state stops after three lines; the second has all eight but an x where a number
    // belongs. In both the valid 5 at the start is ignored too: a state is taken whole or not at
    // all.
    for (const char* damaged :
         {" 5 \r\n 0 \r\nSWAP,\r\n", " 5 \r\nx\r\nSWAP,\r\n\r\n\r\n 0 \r\n\r\n 0 \r\n"}) {
        pc.writeFile(handOverFile, damaged);
        AvviaProgramma("NAVROMEN");
        EXPECT_EQ(Cifre(ParametroNumerico) + CatenaProgrammi, "0");
        EXPECT_EQ(pc.readFile(configurationFile), settings);
    }
}

// Programs that follow each other in one process, as on the test machine, each start as in a process of
// their own.
TEST_F(HandOver, AStartTakesNothingFromTheProgramBefore) {
    // The name sits after 42 records of 32 bytes, at offset 1344. It is asked for once before the
    // new start, so that a table kept in memory would betray itself when the file changes below.
    pc.writeFile("C:\\NAVRO\\CARAT.DAT", Spazi(42 * 32) + "  Punto esclamativo");
    EXPECT_EQ(NomeCarattere('!'), "Punto esclamativo");
    ParametroNumerico = 5;
    ParametroTesto = CatenaProgrammi = "QUIRDA,";
    AbbandonaMenu = RegistraRisposte = true;
    OraAvviso = "12:00";
    RimettiTasto({.character = 'x'});
    // With both files gone, values that outlive the next start could only come from memory.
    machine::files::remove(handOverFile);
    machine::files::remove(configurationFile);
    pc.writeFile("C:\\NAVRO\\CARAT.DAT", Spazi(42 * 32) + "  Esclamativo");

    AvviaProgramma("NAVROMEN");
    EXPECT_EQ(
        std::tuple(ParametroNumerico, ParametroTesto + CatenaProgrammi, AbbandonaMenu, RegistraRisposte),
        std::tuple(0, ""s, false, false));
    EXPECT_EQ(OraAvviso, "");
    // The key put back before the start must be gone as well.
    EXPECT_FALSE(LeggiTasto());
    EXPECT_EQ(NomeCarattere('!'), "Esclamativo");
}

class Chain : public StartedProgram {
protected:
    // Gives the programs that may be started a body that ends at once. Names not provided here
    // count as absent.
    Chain() {
        for (const char* name : {"NAVROMEN", "ZELDOMAR", "QUIRDA"}) pc.provide(name, [](auto&) { return 0; });
    }

    // The program that takes over ("end" and its exit code when none does), and the chain handed to it.
    template <class Step>
    std::string after(Step step) {
        // Turns the way a step leaves the program into text. Going to another program and ending
        // both arrive as exceptions, so the step runs inside the try and the hand-over file is
        // read afterwards, when it holds what the next program would find.
        std::string next;
        try {
            step();
        } catch (const support::ProgramReplaced& program) {
            next = program.name;
        } catch (const support::ProgramEnded& ended) {
            next = "end" + Cifre(ended.exitCode);
        }
        // The third line is the chain; a file that is absent or too short reads as "no state".
        const auto lines = RigheDelFile(handOverFile);
        return next + " " + (lines.size() > 2 ? lines[2] : "no state");
    }

    // Drive C: as it is, with no room left.
    void fillTheDisk() { pc.insert('C', {.hostFolder = pc.hostFolder(), .capacity = 1}); }
};

TEST_F(Chain, IsFollowedBack) {
    // The first name in the chain is started and the rest handed on. SWAP in that place means that
    // the parent is waiting, so the program just ends and the wanted name is ignored. Otherwise a
    // wanted name skips those before it, as QUIRDA in the third row, and one not found is started
    // with an empty chain.
    const char* cases[][3] = {{"ZELDOMAR,NAVROMEN,", "", "ZELDOMAR NAVROMEN,"},
                              {"SWAP,ZELDOMAR,NAVROMEN,", "NAVROMEN", "end0 ZELDOMAR,NAVROMEN,"},
                              {"QUIRDA,ZELDOMAR,NAVROMEN,", "ZELDOMAR", "ZELDOMAR NAVROMEN,"},
                              {"", "", "NAVROMEN "},
                              {"QUIRDA,", "ZELDOMAR", "ZELDOMAR "}};
    for (const auto& [chain, wanted, result] : cases) {
        CatenaProgrammi = chain;
        EXPECT_EQ(after([&] { TornaAlProgramma(wanted); }), result);
    }
    CatenaProgrammi = "NAVROMEN,";
    // The caller, ZELDOMAR, puts itself at the head of the chain, which is how QUIRDA will find
    // its way back.
    EXPECT_EQ(after([] { ChiamaProgramma("QUIRDA"); }), "QUIRDA ZELDOMAR,NAVROMEN,");
}

// The caller restarts when the program it asked for cannot be found, and the chain is again what
// it was before the call.
TEST_F(Chain, AnAbsentProgramIsAnnouncedEvenWhileLeavingAll) {
    AbbandonaMenu = true;
    CatenaProgrammi = "NAVROMEN,";
    EXPECT_EQ(after([] { ChiamaProgramma("NESSUNO"); }), "ZELDOMAR NAVROMEN,");
    EXPECT_THAT(said(), HasSubstr("NESSUNO, non è disponìbile"));
}

// This uses the plain fixture, without the programs that Chain provides: the fallback to the
// caller and then to the main menu finds nothing either, and there is nowhere left to go.
TEST_F(StartedProgram, TheSuiteEndsOnlyWhenTheMainMenuIsAbsent) {
    EXPECT_THROW(ChiamaProgramma("NESSUNO"), support::ProgramEnded);
    EXPECT_THAT(said(), HasSubstr("NAVROMEN, non è disponìbile"));
}

TEST_F(Chain, AFullDiskStillHandsOverWhatFitsAndNeverStaleState) {
    // The long text is saved while there is room, so the file already holds more space than the
    // short state needs later, when the disk is full.
    ParametroTesto = "un testo lasciato dal programma di prima";
    SalvaVariabili();
    fillTheDisk();
    ParametroTesto = "";
    EXPECT_EQ(after([] { ChiamaProgramma("QUIRDA"); }), "QUIRDA ZELDOMAR,");
    EXPECT_EQ(said(), "");

    // 100,000 blanks cannot fit, so the child is not run at all: it would have read the state of
    // an earlier call as its request.
    ParametroTesto = Spazi(100'000);
    EXPECT_FALSE(EseguiProgrammaFiglio("QUIRDA", 500, ParametroTesto));
    EXPECT_THAT(said(), HasSubstr("è pieno"));
    // The text is still too long here. The old file is removed and the main menu started, since
    // QUIRDA with somebody else's state would be worse than no state.
    EXPECT_EQ(after([] { ChiamaProgramma("QUIRDA"); }), "NAVROMEN no state");
    EXPECT_THAT(said(), HasSubstr("è pieno"));
}

TEST_F(Chain, AChildLeavesItsAnswerAndTheParentKeepsItsOwnParameters) {
    // The child finds SWAP ahead of the parent's chain, takes it off and leaves its answer in the
    // same file. The first number and the text become the results, the second number goes to
    // ParametroSecondario, and the parent's own code, text and chain are put back.
    pc.provide("CALCOLO", [&](auto&) -> int {
        EXPECT_EQ(pc.readFile(handOverFile),
                  " 601 \r\n 0 \r\nSWAP,NAVROMEN,\r\n2+2\r\n\r\n 0 \r\n\r\n 0 \r\n");
        pc.writeFile(handOverFile, " 6 \r\n 7 \r\nNAVROMEN,\r\n4\r\n\r\n 0 \r\n\r\n 0 \r\n");
        return 0;
    });
    CatenaProgrammi = "NAVROMEN,";
    ParametroNumerico = 5;
    ParametroTesto = "mio";
    EXPECT_TRUE(EseguiProgrammaFiglio("CALCOLO", 601, "2+2"));
    EXPECT_EQ(std::tie(RisultatoNumerico, RisultatoTesto, ParametroSecondario), std::tuple(6, "4"s, 7));
    EXPECT_EQ(std::tie(ParametroNumerico, ParametroTesto, CatenaProgrammi),
              std::tuple(5, "mio"s, "NAVROMEN,"s));
}

// An answer counts only if the state is whole and its chain is the parent's again. MUTO leaves the
// request as it was, with one SWAP too many, GUASTO leaves a damaged file, and SMARRITO a
// well-formed one with the wrong chain.
TEST_F(Chain, AFailedChildIsNoAnswer) {
    pc.provide("MUTO", [](auto&) { return 0; });
    pc.provide("GUASTO", [&](auto&) { return pc.writeFile(handOverFile, "?"), 0; });
    pc.provide("SMARRITO", [&](auto&) {
        return pc.writeFile(handOverFile, " 1 \r\n 9 \r\nSMARRITO,SWAP,SWAP,\r\nx\r\n\r\n 0 \r\n\r\n 0 \r\n"),
               0;
    });
    // The parent is itself a child here, so a SWAP of its own must not be mistaken for the one
    // added for the new child.
    CatenaProgrammi = "SWAP,";
    for (const auto& [child, message] : {std::pair{"NESSUNO", "Errore n"},
                                         {"MUTO", "senza rispóndere"},
                                         {"GUASTO", "senza rispóndere"},
                                         {"SMARRITO", "senza rispóndere"}}) {
        EXPECT_FALSE(EseguiProgrammaFiglio(child, 601, "2+2")) << child;
        EXPECT_THAT(said(), HasSubstr(message));
        EXPECT_EQ(Cifre(RisultatoNumerico) + RisultatoTesto, "0");
        // After a failure the file holds the parent's state again, not the request or what the
        // child wrote.
        EXPECT_EQ(pc.readFile(handOverFile), " 0 \r\n 0 \r\nSWAP,\r\n\r\n\r\n 0 \r\n\r\n 0 \r\n");
    }
    // SERVIZI is not provided by this fixture, so these calls fail too: the text comes back
    // unchanged and the menu answers as if Esc had been pressed.
    EXPECT_EQ(GancioServiziTesto("parola"), "parola");
    EXPECT_EQ(ChiamaServizi({.nome = "TASTMEN2", .titolo = "tasti"}).codice, Tasto::Esc);
}

// With no program named by the batch, the one that was running starts again with its chain
// untouched. The batch is deleted, so it cannot run a second time.
TEST_F(Chain, ABatchThatNamesNoProgramRestartsTheChild) {
    CatenaProgrammi = "SWAP,";
    SalvaVariabili();
    pc.writeFile("C:\\NAVRO\\DOPONAVR.BAT", "@ECHO OFF\r\n");
    EXPECT_EQ(after([] { AvviaDopoNavro(); }), "ZELDOMAR SWAP,");
    EXPECT_FALSE(pc.exists("C:\\NAVRO\\DOPONAVR.BAT"));
}

TEST_F(Chain, ARequestGoesToTheServicesInItsFile) {
    const std::string file = "C:\\TMP\\MENUMULT.TMP";
    std::string request;
    std::optional<TastoPremuto> answer = TastoPremuto{Tasto::ControlCarattere, "^Y"};
    pc.provide("SERVIZI", [&](auto&) -> int {
        // Kept for later, because the caller deletes the file once the child has ended.
        request = pc.readFile(file);
        EXPECT_EQ(LeggiRichiestaServizi()->interi, (std::vector{-1, 0}));
        if (answer) RispondiRichiestaServizi(*answer);
        TornaAlProgramma();
    });
    MemorizzaTabellaTesti({"menù"});
    EXPECT_EQ(ElencoFunzioniTasti("TASTCAM3", {-1, 0}, Tasto::Maiuscolo(Tasto::F3)), answer);
    EXPECT_EQ(request, "funziòni \r\n 1  10  1  2  0 \r\nmenù\r\n-1 \r\n 0 \r\n");
    EXPECT_EQ(said(), "Menù funziòni per:");
    EXPECT_FALSE(pc.exists(file));

    // Without Shift the key is not a request for the list. The answer is still set at this point,
    // so a call to the services would have shown.
    EXPECT_EQ(ElencoFunzioniTasti("TASTCAM3", {-1, 0}, Tasto::F3), std::nullopt);
    // Now the child runs but ends without replying, which gives no key; the request file is
    // removed all the same.
    answer.reset();
    EXPECT_EQ(ElencoFunzioniTasti("TASTCAM3", {-1, 0}, Tasto::Maiuscolo(Tasto::F3)), std::nullopt);
    EXPECT_FALSE(pc.exists(file));
}

}  // namespace
