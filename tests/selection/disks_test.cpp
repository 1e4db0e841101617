// Deleting, trouble with disks, outside programs, and the progress window.
#include <sys/stat.h>
#include <unistd.h>

#include "dialogs/SUBSYS.h"
#include "filemanager/AVANZA.h"
#include "filemanager/CANCELLA.h"
#include "filemanager/GSC.h"
#include "filemanager/SELDISCO.h"
#include "filemanager/SERVCART.h"
#include "filemanager/SUBFILE1.h"
#include "filemanager/SUBPERIF.h"
#include "speech/TASTI.h"
#include "tests/selection/fixture.h"

using Deletion = Selection;
using Disks = Selection;
using Progress = Selection;
namespace attribute = machine::attribute;

// Checks deletion, disk errors, the virus scanner and the progress window on a simulated PC. A
// test queues keys with pc.script, calls a function, then compares its result, the disk contents
// and the speech. heard() returns the speech and empties the transcript, so a later call sees only
// what was said in between. TearDown fails when scripted keys are left over, so a script must not
// hold more keys than the calls consume. Deletion, Disks and Progress are aliases of one fixture
// class.
TEST_F(Deletion, AProtectedFileGoesOnlyAfterAYes) {
    files({"C:\\P.TXT"});
    ASSERT_TRUE(ImpostaAttributi("C:\\P.TXT", attribute::readOnly | attribute::archive));
    EXPECT_EQ(DataOraFile("C:\\P.TXT").dimensione, 1);
    // The n answers the first call and the s the second. A refusal returns false but does not
    // count as an interruption, and the file keeps its attributes.
    pc.script("type ns");
    EXPECT_FALSE(CancellaFile("C:\\P.TXT"));
    EXPECT_FALSE(Interrotto);
    EXPECT_EQ(AttributiFile("C:\\P.TXT"), attribute::readOnly | attribute::archive);
    EXPECT_TRUE(CancellaFile("C:\\P.TXT"));
    EXPECT_FALSE(pc.exists("C:\\P.TXT"));

    // Empties the transcript, so the next check proves that deleting an absent file succeeds in
    // silence.
    heard();
    EXPECT_TRUE(CancellaFile("C:\\P.TXT"));
    EXPECT_EQ(heard(), "");
    EXPECT_FALSE(ImpostaAttributi("C:\\P.TXT", attribute::none));
}

TEST_F(Deletion, ATreeGoesWithItsHiddenAndProtectedFilesAndTheCurrentFolder) {
    files({"C:\\D\\H", "C:\\D\\S\\P", "C:\\D\\S\\T\\X"});
    ImpostaAttributi("C:\\D\\H", attribute::hidden);
    ImpostaAttributi("C:\\D\\S\\P", attribute::readOnly);
    // Puts the current folder inside the tree about to go. The deletion has to leave it, and ends
    // with D current, the folder that was emptied.
    machine::drives::changeFolder("C:\\D\\S\\T");
    // The tree holds three files of one byte each, yet the total is 2, so this is not the size of
    // everything that gets deleted.
    EXPECT_EQ(ContaByteCartella("C:\\D"), 2);
    EXPECT_FALSE(CancellaContenuto(""));
    // No key is scripted, so the read-only file must go without the question that CancellaFile
    // asks.
    EXPECT_TRUE(CancellaContenuto("C:\\D"));
    EXPECT_EQ(CartellaCorrente(), "D");
    EXPECT_TRUE(RimuoviCartella("C:\\D"));
    EXPECT_FALSE(pc.exists("C:\\D"));
    EXPECT_TRUE(RimuoviCartella("C:\\"));
}

TEST_F(Deletion, NoLinkIsFollowedAndWhatStaysIsAnnounced) {
    files({"C:\\D\\X", "C:\\ALTRO\\TIENI.TXT"});
    // Relative targets resolve from D itself, so both links lead to the sibling folder ALTRO.
    // Following either one would destroy TIENI.TXT, which is checked below.
    ASSERT_EQ(symlink("../ALTRO", (pc.hostFolder() + "/D/LINK").c_str()), 0);
    ASSERT_EQ(symlink("../ALTRO/TIENI.TXT", (pc.hostFolder() + "/D/LINK.TXT").c_str()), 0);
    // A FIFO is neither a plain file nor a folder.
    ASSERT_EQ(mkfifo((pc.hostFolder() + "/D/TUBO").c_str(), 0600), 0);
    EXPECT_FALSE(CancellaContenuto("C:\\D"));
    EXPECT_TRUE(Interrotto);
    EXPECT_THAT(heard(), HasSubstr("Operazione non possìbile"));
    EXPECT_EQ(pc.readFile("C:\\ALTRO\\TIENI.TXT"), "x");

    // D cannot be emptied completely, so it is not removed and the place must go on naming it.
    Luogo place{"C", ":\\D"};
    SvuotaOEliminaCartella(Sgombero::Elimina, place);
    EXPECT_EQ(place.cartella, ":\\D");
    EXPECT_THAT(heard(), HasSubstr("Operazione non possìbile"));
    // ALTRO still holds TIENI.TXT, and a folder with contents is not removed.
    EXPECT_FALSE(RimuoviCartella("C:\\ALTRO"));
}

TEST_F(Deletion, EscStopsIt) {
    files({"C:\\D\\S\\X"});
    pc.script("now Esc");
    EXPECT_FALSE(CancellaContenuto("C:\\D"));
    EXPECT_THAT(heard(), HasSubstr("Cancellazione interrotta"));
    EXPECT_TRUE(pc.exists("C:\\D\\S\\X"));

    // The same key is read and put back first. In that state it no longer interrupts: the deletion
    // completes and leaves Esc in the queue.
    pc.script("now Esc");
    RimettiTasto(LeggiTasto().value());
    EXPECT_TRUE(CancellaContenuto("C:\\D"));
    EXPECT_EQ(TastoInAttesa(), Tasto::Esc) << "a key that was put back waits for the next dialog";
}

TEST_F(Disks, EveryChangeToAProtectedDisketteMeetsTheDialogue) {
    pc.insert('A');
    files({"A:\\D\\X", "C:\\DOS\\FORMAT.COM"});
    // RimuoviCartella refuses a folder with contents, so this one is empty and only the write
    // protection can make the call fail.
    machine::files::makeFolder("A:\\VUOTA");
    // Must follow the writes above: it inserts the same host folder again, now read-only.
    protectDiskette();
    const std::function<bool()> changes[] = {[] { return CancellaFile("A:\\D\\X"); },
                                             [] { return CancellaContenuto("A:\\"); },
                                             [] { return RimuoviCartella("A:\\VUOTA"); },
                                             [] { return ImpostaAttributi("A:\\D\\X", attribute::readOnly); },
                                             [] { return CreaCartellaConAvvisi("A:\\NUOVA"); }};
    for (const auto& change : changes) {
        pc.script("key F5 Esc");  // F5 only tries again
        EXPECT_FALSE(change());
        EXPECT_TRUE(Interrotto);
        // FORMAT.COM is present, so the check shows that a protected diskette brings no talk of
        // formatting. The missing first letter lets the text match in either case.
        EXPECT_THAT(heard(),
                    testing::AllOf(HasSubstr("protetto contro la scrittura"), Not(HasSubstr("ormatta"))));
    }
    // Swaps the diskette while the dialogue is open: the same folder comes back without
    // protection, and Enter lets the deletion go on to the end.
    pc.script("key F1\ninsert A=" + pc.hostFolder('A') + "\nkey Enter");
    EXPECT_TRUE(CancellaContenuto("A:\\"));
    EXPECT_FALSE(pc.exists("A:\\D"));
}

TEST_F(Disks, ABlankDisketteIsFormattedThroughTheHelper) {
    pc.insert('A', {.formatted = false});
    // The helper alone is not enough: without FORMAT.COM the dialogue reports a missing program
    // and gives up.
    pc.writeFile("C:\\NAVRO\\XFORMAT.COM", "marker");
    pc.script("key F5");
    EXPECT_EQ(VerificaDiscoPronto('A'), Rimedio::Rinuncia);
    EXPECT_THAT(heard(), testing::ContainsRegex("deve essere formattato.*Manca il programma"));

    files({"C:\\DOS\\FORMAT.COM"});
    pc.script("key F5 Esc Esc");  // the helper cannot be started
    EXPECT_EQ(VerificaDiscoPronto('A'), Rimedio::Rinuncia);
    EXPECT_THAT(heard(),
                testing::AllOf(HasSubstr("Non è stato possìbile formattare"), Not(HasSubstr("completata"))));

    int runs = 0;
    // The joined words must carry the formatter's path, the drive and the capacity given to
    // VerificaDiscoPronto. The first run fails with 4; Enter starts a second, which inserts a new
    // diskette and returns 0, hence Riprova.
    pc.provide("XFORMAT", [&](const Texts& words) {
        EXPECT_EQ(words.at(0) + words.at(1) + words.back(), "C:\\DOS\\FORMAT.COM#A:/F:720");
        if (++runs == 1) return 4;
        pc.insert('A');
        return 0;
    });
    pc.script("key F5 Enter");
    EXPECT_EQ(VerificaDiscoPronto('A', "720"), Rimedio::Riprova);
    EXPECT_THAT(heard(), HasSubstr("Formattazione completata"));

    // On drive C the same F5 means only a retry, so the run counter stays at 2.
    pc.script("key F2 F5");
    EXPECT_TRUE(GestisciErroreDisco(ErroreDisco::NonPronto, 'C'));
    EXPECT_EQ(runs, 2) << "a fixed drive is never formatted";
}

TEST_F(Disks, TheScannersExitCodeIsToldAndItsAbsenceIsNoVirus) {
    ControlloAntivirus('C');
    EXPECT_THAT(heard(), HasSubstr("non è stato eseguito"));
    // Being listed with its file in place is still not enough: no program answers to SCAN yet, so
    // the same message is expected.
    listProgram("SCAN.EXE", "C:\\AV\\");
    files({"C:\\AV\\SCAN.EXE"});
    ControlloAntivirus('C');
    EXPECT_THAT(heard(), HasSubstr("non è stato eseguito"));

    // Exit code, keys needed to get past the message, and words expected in the speech.
    const std::tuple<int, const char*, const char*> cases[] = {
        {0, "", "Nessun virus"},
        {5, "", "Memòria insufficiènte"},
        {10, "key Enter", "nella memoria"},
        {16, "", "non è riuscito a lèggere il disco: C."},
        {102, "", "interròtto"},
        {13, "key Enter", "presente un vìrus!"}};
    for (const auto& [code, keys, said] : cases) {
        // The scanner must get the drive as its sole argument and run with its own folder as the
        // current one.
        pc.provide("SCAN", [code](const Texts& words) {
            EXPECT_EQ(words, Texts{"C:"});
            EXPECT_EQ(CartellaCorrente(), "AV");
            return code;
        });
        pc.script(keys);
        ControlloAntivirus('C');
        EXPECT_THAT(heard(), HasSubstr(said)) << code;
    }
}

TEST_F(Disks, SpaceLabelAndFolderAreTold) {
    pc.insert('A', {.capacity = 4096});
    AnnunciaInfoDisco('A', Tasto::F4);
    EXPECT_THAT(heard(), testing::ContainsRegex("Nessun .* occupato"));
    // 1024 of 4096 bytes are used, so F4 must say 25 per cent and F5, for the free part, 75.
    pc.writeFile("A:\\X", Spazi(1024));
    const std::pair<CodiceTasto, const char*> cases[] = {{Tasto::F4, "25 per cento"},
                                                         {Tasto::F5, "75 per cento"},
                                                         {Tasto::F6, "Nessuna etichetta"},
                                                         {Tasto::F7, "Radice"}};
    for (const auto& [key, said] : cases) {
        EXPECT_TRUE(AnnunciaInfoDisco('A', key));
        EXPECT_THAT(heard(), HasSubstr(said));
    }
    pc.eject('A');
    pc.script("key Esc");
    EXPECT_FALSE(AnnunciaInfoDisco('A', Tasto::F5)) << "so the menu says its item again";
    EXPECT_THAT(heard(), HasSubstr("Disco non pronto"));
}

TEST_F(Disks, TheMenuOpensOnItsDriveAcrossGapsInTheLetters) {
    // Drive C exists already. After it the free letters are D, F, G and I, so H is still found but
    // J lies beyond the fourth gap. B cannot count as a gap, or the search would stop at G and
    // miss H.
    for (const char drive : {'A', 'E', 'H', 'J'}) pc.insert(drive);
    for (const char drive : {'A', 'C', 'E', 'H'}) {
        pc.script("key Enter");
        EXPECT_EQ(ScegliDisco(drive).value().unita, drive);
    }
    pc.script("key Enter");
    EXPECT_EQ(ScegliDisco('J').value().unita, 'A') << "the search has ended at the fourth free letter";
    pc.script("key Esc");
    EXPECT_FALSE(ScegliDisco());
}

TEST_F(Disks, TheNewDiskItemStandsForItsDrive) {
    pc.insert('A');
    ScriviEtichettaESeriale('A', {"ORIGINE", 77});
    // The backslash both confirms the item and asks for the root, so no Enter follows. The label
    // and serial number of A must then be in the shared variables.
    pc.script("key PageDown Shift+F6\ntype \\");
    const DiscoScelto chosen = ScegliDisco('C', " per il confronto", 'A').value();
    EXPECT_THAT(heard(), HasSubstr("ORIGINE"));
    EXPECT_TRUE(chosen.unita == 'A' && chosen.nuovoDisco && chosen.allaRadice);
    EXPECT_EQ(EtichettaSorgente, "ORIGINE");
    EXPECT_EQ(SerialeDisco, 77u);
}

TEST_F(Progress, TheWindowShowsTheBarAnswersKeysAndGivesTheScreenBack) {
    const std::string before = pc.screenText();
    {
        const FinestraAvanzamento window("Còpia");
        { const FinestraAvanzamento inner("Altro"); }
        // The inner window is gone by now, and the bar must still belong to the outer one. The
        // title loses its accent on screen but keeps it in speech.
        EXPECT_FALSE(IndicatoreAvanzamento(50));
        EXPECT_THAT(pc.screenRow(2), HasSubstr("Copia in corso"));
        // The bar is 70 cells wide, so 50 per cent fills 35. The number is right-aligned, so 100
        // starts one column earlier.
        EXPECT_EQ(pc.screenRow(3).substr(3, 41), "50 % " + Ripeti('▓', 35) + " ");
        // Values above 100 are shown as 100.
        IndicatoreAvanzamento(130);
        EXPECT_EQ(pc.screenRow(3).substr(2, 77), "100 % " + Ripeti('▓', 70) + " ");

        // A key without a function brings the full announcement, F9 just the percentage, and Esc
        // the true result that tells the caller to stop.
        pc.script("now x");
        EXPECT_FALSE(IndicatoreAvanzamento(40));
        EXPECT_THAT(heard(), HasSubstr("Còpia, in corso, 40 per cènto"));
        pc.script("now F9");
        EXPECT_FALSE(IndicatoreAvanzamento(41));
        EXPECT_EQ(heard(), "41 per cènto");
        pc.script("now Esc");
        EXPECT_TRUE(IndicatoreAvanzamento(42));
    }
    // The window's destructor has run at the end of the block above.
    EXPECT_EQ(pc.screenText().substr(0, 5), before.substr(0, 5));
    EXPECT_THAT(pc.screenText(), Not(HasSubstr("%")));
}

TEST_F(Progress, ItsKeysCanBeListedChosenAndClicked) {
    const FinestraAvanzamento window("Còpia");
    // F2 only reads the keys out, while Shift+F2 opens a menu of them: Esc leaves it without
    // effect, the first item interrupts and the second reads the percentage.
    const std::tuple<const char*, bool, const char*> cases[] = {
        {"now F2", false, "Esc.*Interruziòne còpia.*F 9.*Lettùra"},
        {"now Shift+F2\nkey Esc", false, "Interruziòne còpia"},
        {"now Shift+F2\nkey Down Enter", false, "40 per cènto"},
        {"now Shift+F2\nkey Enter", true, "Interruziòne còpia"}};
    for (const auto& [keys, interrupts, said] : cases) {
        pc.script(keys);
        EXPECT_EQ(IndicatoreAvanzamento(40), interrupts) << keys;
        EXPECT_THAT(heard(), testing::ContainsRegex(said)) << keys;
        // The bar must be visible again once the menu has closed.
        EXPECT_THAT(pc.screenRow(3), HasSubstr("40 %")) << keys;
    }

    // Finds the text on screen, presses the mouse there and releases it. The press alone must not
    // interrupt; the result returned is that of the release.
    const auto click = [&](const char* text) {
        std::uint8_t row = 1;
        while (row < RigheSchermo && !Contiene(pc.screenRow(row), text)) ++row;
        const auto column = static_cast<std::uint8_t>(Posizione(pc.screenRow(row), text));
        machine::keyboard::putBack({.kind = TastoGrezzo::Kind::mouseDown, .row = row, .column = column});
        EXPECT_FALSE(IndicatoreAvanzamento(40));
        machine::keyboard::putBack({.kind = TastoGrezzo::Kind::mouseUp, .row = row, .column = column});
        return IndicatoreAvanzamento(40);
    };
    EXPECT_FALSE(click("Lettura"));
    EXPECT_EQ(heard(), "40 per cènto");
    EXPECT_TRUE(click("Interruzione"));
}
