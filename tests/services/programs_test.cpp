// Real processes: the ways between programs, the services program and the stand-in for absent programs.

#include <gmock/gmock.h>

#include "dialogs/CODICI.h"
#include "dialogs/FILESEQ.h"
#include "speech/TESTO.h"
#include "tests/services/chain_probe.h"
#include "tests/support/session.h"

namespace {

using support::Run;
using support::Session;
using testing::ElementsAre;
using testing::HasSubstr;

// Line n of a file of DATI\, without the blanks of a number.
std::string line(const Session& session, const std::string& file, int n) {
    // Lines count from 1. A file with too few of them makes at() throw, so a truncated file fails
    // the test instead of passing for an empty line.
    return Rifila(RigheDelTesto(session.readFile("C:\\NAVRO\\DATI\\" + file)).at(n - 1));
}

std::string answer(const Session& session) {
    return line(session, "VARIAB.DAT", 4);
}

// Starts PROVA with a job to do, follows the programs it brings in until the user leaves, and then
// looks at the files they left in DATI. The second job number is the one for a child, in the tests
// that start one.
class Processes : public testing::Test {
protected:
    Processes() {
        session.useLauncher(CHAIN_LAUNCHER);
        // The file holds just a word and is no program; it only has to exist under this name,
        // while what runs comes from the launcher set above.
        session.writeFile("C:\\NAVRO\\PROG\\PROVA.EXE", "marker");
    }

    // Both checks are made for every run started here, so a test that calls this need not repeat
    // them. They are expectations and not assertions, so the run is returned, and can still be
    // examined, even when one fails.
    support::Run enter(int job, int childJob, const std::string& text, std::string_view script = "") {
        auto run = session.enter({"PROVA", job, childJob, text}, script);
        EXPECT_EQ(run.status, support::Run::userLeft) << run;
        EXPECT_EQ(line(session, "VARIAB.DAT", 3), "") << "the chain is left over" << run;
        return run;
    }

    Session session;
};

TEST_F(Processes, AChainComesBackAlsoFromAnAbsentProgram) {
    // PROVA starts, chains to a second PROVA and is started again by the way back, three runs
    // before the menu program.
    EXPECT_THAT(enter(probe::chainTo, 0, "PROVA").programs(),
                ElementsAre("PROVA", "PROVA", "PROVA", "NAVROMEN"));
    EXPECT_EQ(answer(session), "ecco ecco PROVA");
    const auto run = enter(probe::chainTo, 0, "NESSUNO");
    EXPECT_TRUE(run.said("NESSUNO, non è disponìbile")) << run;
    EXPECT_EQ(answer(session), "ecco NESSUNO");
}

TEST_F(Processes, AChildAnswersOrIsKnownNotTo) {
    // The child's answer is "ecco mio", which the parent speaks, yet the parent itself leaves
    // "mio": the answer must not overwrite the text the parent was given.
    EXPECT_TRUE(enter(probe::runChild, probe::answer, "mio").said("risposta ecco mio"));
    EXPECT_EQ(answer(session), "mio");
    // A child that dies leaves the hand-over file without an answer, and the parent has to notice
    // this rather than take what it finds there for one.
    EXPECT_TRUE(
        enter(probe::runChild, probe::die, "mio").saidInOrder({"senza rispóndere", "nessuna risposta"}));
}

TEST_F(Processes, TheAfterExitBatchRunsAlsoUnderAWaitingParent) {
    // The same job is run first directly and then as a child. In the second case the batch must be
    // finished before the parent reads the answer.
    for (const int job : {probe::leaveThroughBatch, probe::runChild}) {
        const auto run = enter(job, probe::leaveThroughBatch, "dopo");
        EXPECT_TRUE(job == probe::runChild ? run.said("risposta ecco dopo") : answer(session) == "ecco dopo")
            << run;
        EXPECT_THAT(session.readFile("C:\\FATTO.TXT"), HasSubstr("fatto"));
        // The batch has to be gone after its run, otherwise the next exit would carry it out
        // again.
        EXPECT_FALSE(session.exists("C:\\NAVRO\\DOPONAVR.BAT"));
        // Removed so that the second round cannot pass on the file made by the first.
        session.remove("C:\\FATTO.TXT");
    }
}

TEST_F(Processes, AnAnnouncementLeavesScreenMacroAndTheInterruptingKeyToTheCaller) {
    // The fields give the number of items, the current item and the words of the phrase. The last
    // one is the ending of the participle, "o" for "intitolato" and "a" for "intitolata" in the
    // second call. Down arrives while the announcement is being spoken, and the caller must still
    // receive it, as key 33.
    const auto run = enter(probe::announceMenu, 0, " 3| 0|A|B|menù|un |o", "until Ti trovi\nnow Down");
    EXPECT_TRUE(run.saidInOrder({"Ti trovi in un menù a 3 voci, intitolato: A", "B.", "tasto 33"})) << run;
    EXPECT_EQ(line(session, "VARIAB.DAT", 5), "3\1");
    // A single item is announced as "a voce unica" instead of by number, and afterwards the screen
    // still shows what the parent had written.
    const auto shown = enter(probe::announceMenu, 0, " 1| 3|A|lista|una |a", "screen\nkey x");
    EXPECT_TRUE(shown.said("una lista a voce unica, intitolata: A.")) << shown;
    EXPECT_THAT(shown.transcript, testing::Contains(HasSubstr("schermo del padre")));
}

TEST_F(Processes, TheAbsentTerminalAsAPlainCommandOnlyFails) {
    const auto run = enter(probe::runCommand, 0, "C:\\NAVRO\\PROG\\TERMINAL A.TXT");
    EXPECT_TRUE(run.saidInOrder({"non è disponìbile", "uscita 1"})) << run;
}

TEST(Absent, HandsBackWhatChangesNothing) {
    Session session;
    const std::pair<Session::Entry, const char*> cases[] = {
        {{"AGENDA", 8000, 0, "20250301"}, "8000 0 20250301"},
        {{"RUBRICA", 201, 0, "ROSSI"}, "201 0 ROSSI"},
        {{"SCANNER", 9}, "9 0 "},
        {{"IMPARA", 0, 0, "", ""}, "16 0 "},
        {{"TERMINAL", 400}, "11 0 "},
        {{"TERMINAL", 600}, "10 0 "},
        {{"TERMINAL", 500, 0, "", "SWAP,"}, "500 0 "},
        {{"DIRMOLA", 1003, 0, "parola", "SWAP,"}, "1003 0 parola"},
        {{"DIRMOLA", 504, 0, "A.TXT", "SWAP,"}, "504 1 A.TXT"},
        {{"SCARMELO", 502, 0, "C:\\", "SWAP,"}, "502 0 C:\\"}};
    // All entries share one session, so each is started over the files left by the one before.
    for (const auto& [entry, left] : cases) {
        const auto run = session.enter(entry, "");
        EXPECT_TRUE(run.status == Run::userLeft && run.said("non è disponìbile")) << run;
        EXPECT_FALSE(run.said("Questo programma")) << run;
        EXPECT_EQ(
            line(session, "VARIAB.DAT", 1) + " " + line(session, "VARIAB.DAT", 2) + " " + answer(session),
            left);
    }
}

// At the first level, where each of its own menus is announced by a second copy of the program.
class Services : public testing::Test {
protected:
    // Runs one service and lets the user leave. A spoken "Errore" fails every test that goes
    // through here, even one that does not look for it.
    support::Run ask(int code, const std::string& text, std::string_view script = "") {
        auto run = session.enter({"SERVIZI", code, 0, text, "SWAP,"}, script);
        EXPECT_EQ(run.status, support::Run::userLeft) << run;
        EXPECT_FALSE(run.said("Errore")) << run;
        return run;
    }

    support::Run request(const std::string& list, const std::string& lines, std::string_view script = "") {
        session.writeFile(requestFile, Sostituisci(lines, "\n", FineRiga));
        return ask(CodiceServizi::Richiesta, list, script);
    }

    const std::string requestFile = "C:\\TMP\\MENUMULT.TMP";
    Session session{1};
};

TEST_F(Services, TellsAndAnswersNothing) {
    using namespace CodiceServizi;
    session.writeFile("C:\\NAVRO\\GUIDA\\MIA.HLP", "La mia guida.");
    // Only the first comma ends the length, so a label may contain others, as "Nome, cognome"
    // does. The greatest length, 32767, is spoken as no limit. A guide that does not exist falls
    // back to the general one, and an unknown code is reported rather than ignored.
    const std::tuple<int, const char*, const char*> cases[] = {
        {AnnuncioCampo, " 12,Nome, cognome", "Campo: Nome, cognome, 12 caràtteri"},
        {AnnuncioCampo, " 32767,Nome", "Campo: Nome, illimitàto"},
        {CampoNumerico, " 5 21", "ventuno"},
        {GuidaContesto, "MIA", "La mia guida."},
        {GuidaVoce, "NESSUNA", "Guida generale."},
        {Guida, "", "Guida generale."},
        {Data, "", "primo màrzo 2025"},
        {Appunti, "", "Gli appunti sono vuoti"},
        {999, "x", "non disponìbile"}};
    for (const auto& [code, text, spoken] : cases) {
        const auto run = ask(code, text);
        EXPECT_TRUE(run.said(spoken)) << run;
        EXPECT_EQ(answer(session), "");
    }
    // Written only now because the table above expects the notes to be empty. The header comes
    // first, as the file is one of lines with their own heading.
    session.writeFile("C:\\NAVRO\\DATI\\APPUNTI.DAT", IntestazioneFileRighe() + "Latte\r\nPane\r\n");
    EXPECT_TRUE(ask(Appunti, "").saidInOrder({"Latte", "Pane"}));
    EXPECT_TRUE(ask(TabellaCaratteri, "", "key b Enter Esc").saidInOrder({"b minùscola", "ASCII 98"}));
}

TEST_F(Services, ListsOnlyTheKeysThatApply) {
    // The request brings its own text table: reference 1 in the title is resolved with the line "l
    // menù", which gives "tasti nel menù".
    const auto menu = request("TASTMEN2",
                              "tasti ne\x9F"
                              "1,\n 0  10  1  2  0 \nl menù\n 0 \n 0 \n");
    EXPECT_TRUE(menu.saidInOrder({"tasti nel menù", "F 1:", "Dice dove ti trovi", "Còntrol, B:", "Copia"}))
        << menu;
    EXPECT_FALSE(menu.said("seleziòne estesa") || menu.said("funziòni locàli")) << menu;
    // Without a script the list is left by Esc: its code 15 on the first line and an empty text on
    // the second.
    EXPECT_EQ(session.readFile(requestFile), " 15 \r\n\r\n");

    // The same list as before, but the 1 and the -1 at the end now bring in the keys that were
    // left out above.
    const auto selection = request("TASTMEN2", "tasti\n 0  10  0  2  0 \n 1 \n-1 \n");
    EXPECT_TRUE(selection.saidInOrder({"seleziòne estesa", "funziòni locàli"})) << selection;
    const auto movement = request("TASTMEN3", "tasti\n 0  10  0  1  0 \n 0 \n");
    EXPECT_TRUE(movement.saidInOrder({"\nUna lèttera: va", "Invìo:", "Conferma la voce", "Esc:", "Esce"}))
        << movement;
    const auto field = request("TASTCAMP", "tasti\n 0  10  0  3  0 \n 0 \n-1 \n 0 \n");
    // The two phrases differ in the capital A: "Attiva l'eco" is not found inside "Disattiva
    // l'eco", so the second check really tells that the other entry is absent.
    EXPECT_TRUE(field.said("Disattiva l'eco") && !field.said("Attiva l'eco")) << field;
    EXPECT_TRUE(request("MANCA", "tasti\n 0  10  0  0  0 \n").said("non disponìbile"));
}

TEST_F(Services, AFunctionMenuAnswersTheChosenKey) {
    // A key with a code of its own is answered by the number alone; ^Y needs -2 and its text on
    // the second line. Esc answers 15 whichever entry was reached, so moving in the menu chooses
    // nothing.
    const char* cases[][2] = {{"key Down Enter", " 22 \r\n\r\n"},
                              {"key PageDown Up Up Enter", "-2 \r\n^Y\r\n"},
                              {"key Down Esc", " 15 \r\n\r\n"}};
    for (const auto& [keys, answered] : cases) {
        const auto run = request("TASTCAM3", "funziòni \n 1  10  0  3  0 \n 0 \n 0 \n 0 \n", keys);
        EXPECT_EQ(session.readFile(requestFile), answered) << run;
    }
}

TEST_F(Services, SetsTheLevelTheAlarmAndTheClock) {
    // Down moves to the next level but Esc must leave the saved one alone. The same movement
    // confirmed with Enter is then stored as 2.
    ask(CodiceServizi::Assistenza, "", "key Down Esc");
    EXPECT_EQ(line(session, "CONFIG.DAT", 5), "1");
    ask(CodiceServizi::Assistenza, "", "key Down Enter");
    EXPECT_EQ(line(session, "CONFIG.DAT", 5), "2");

    // A wrong hour and one already past are both refused and the question is put again, so one run
    // goes through all three. The time can be typed without a separator, 1605, and is stored in
    // full as 16:05:00.
    const auto alarm =
        ask(CodiceServizi::Avviso, "", "type 25.00\nkey Enter\ntype 9\nkey Enter\ntype 1605\nkey Enter");
    EXPECT_TRUE(alarm.saidInOrder({"non vàlida", "già passàta", "Avviso alle ore: 16, e 5"})) << alarm;
    EXPECT_EQ(line(session, "CONFIG.DAT", 9), "16:05:00");
    // Ctrl+Y empties the field, and confirming an empty time removes the alarm.
    ask(CodiceServizi::Avviso, "", "key Ctrl+Y Enter");
    EXPECT_EQ(line(session, "CONFIG.DAT", 9), "");

    auto settings = RigheDelTesto(session.readFile("C:\\NAVRO\\DATI\\CONFIG.DAT"));
    // The tenth line, counted from 0 here, is the interval in minutes. With 15 and the clock set
    // to 8:20 the next signal falls on the quarter, 8:30, and not fifteen minutes later at 8:35.
    settings.at(9) = " 15 ";
    session.writeFile("C:\\NAVRO\\DATI\\CONFIG.DAT", TestoDelleRighe(settings));
    ask(CodiceServizi::Orologio, "", "type 8:20\nkey Enter");
    EXPECT_EQ(line(session, "VARIAB.DAT", 7), "08:30:00");
}

TEST_F(Services, AsksForPortsTheModemLineAndACharacter) {
    ask(CodiceServizi::Porte, "3", "key Down Enter Down Enter");
    ask(CodiceServizi::Porte, "", "key PageDown Enter Down Enter");
    // The same start as the first call, but left with Esc: the file must still hold what the first
    // two calls wrote.
    ask(CodiceServizi::Porte, "3", "key Down Enter Esc");
    EXPECT_EQ(session.readFile("C:\\NAVRO\\PORTE.DAT"), "\r\n\r\n2:1200\r\n\r\n2\r\n");

    // Esc gives back the line as it was for the modem, but an empty answer for the character, so
    // the caller can tell that nothing was chosen. A code of 256 is refused, being past the last
    // one of a byte, and the question comes again.
    const std::tuple<int, const char*, const char*, const char*> cases[] = {
        {CodiceServizi::LineaModem, "ATZ", "key x Esc", "ATZ"},
        {CodiceServizi::LineaModem, "ATZ", "key End 1 Enter", "ATZ1"},
        {CodiceServizi::SceltaCarattere, "a", "type 256\nkey Enter\ntype 65\nkey Enter", "65"},
        {CodiceServizi::SceltaCarattere, "7", "key Esc", ""}};
    for (const auto& [code, text, keys, answered] : cases) {
        const auto run = ask(code, text, keys);
        EXPECT_EQ(answer(session), answered) << run;
    }
}

}  // namespace
