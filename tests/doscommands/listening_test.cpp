/*
 * Checks playback of a list of files: which ones get a player, what is written into the helper for
 * it to say, and how keys pressed during playback steer the order. A substitute for SHELL records
 * each playback and feeds it the next script from keys, so keys must be filled before listen() is
 * called.
 */
#include <gmock/gmock.h>

#include "dialogs/FILESEQ.h"
#include "dialogs/SUBNAVRO.h"
#include "doscommands/ASCOLTO.h"
#include "filemanager/FILESEL.h"
#include "platform/keyboard.h"
#include "speech/TESTO.h"
#include "tests/support/test_machine.h"

namespace {

using testing::ElementsAre, testing::HasSubstr;

const std::string helper = "C:\\NAVRO\\SHELL.COM";

class Listening : public testing::Test {
protected:
    Listening() {
        AvviaProgramma("QUIRDA");
        LivelloAssistenza = Assistenza::Minima;
        pc.writeFile("C:\\NAVRO\\DATI\\PERCORSI.DAT",
                     IntestazioneFileRighe() + "PLANY.EXE  \2C:\\SB\\\r\nPMIDI.EXE  \2C:\\SB\\\r\n");
        pc.provide("SHELL", [this](const std::vector<std::string>& words) {
            // Recorded before the script is chosen, so the first playback uses keys[0]; playbacks
            // beyond the last script get no keys.
            played.push_back(words.at(0) + words.at(1));
            if (played.size() <= keys.size()) pc.script(keys[played.size() - 1]);
            // Empties the keyboard as a player would, so the program cannot find the Esc by
            // reading keys afterwards.
            while (machine::keyboard::read()) {
            }
            return 0;
        });
    }

    // Stored in the reverse order, as a sorted search may leave them.
    void listen(const std::vector<std::string>& paths) {
        SorgenteVoci list;
        for (auto path = paths.rbegin(); path != paths.rend(); ++path) AggiungiFileALista(list, {*path});
        std::ranges::reverse(list.inizi);
        AscoltaFile(list);
    }

    support::TestMachine pc;
    std::vector<std::string> keys;  // the script of each playback
    std::vector<std::string> played;
};

TEST_F(Listening, PlaysWhatHasAPlayerAndTellsTheHelperWhatToSay) {
    // 2 + 16 * 9 + 6 = 152 characters, more than a DOS command line can hold, yet the player must
    // receive the path whole.
    const std::string deep = "C:" + Sostituisci(Spazi(16), " ", "\\CARTELLA") + "\\B.MID";
    listen({"C:\\A.WAV", "C:\\N.TXT", deep, "C:\\C.MP3"});
    EXPECT_THAT(played, ElementsAre("C:\\SB\\PLANY.EXE#C:\\A.WAV", "C:\\SB\\PMIDI.EXE#" + deep));
    const std::string block = pc.readFile(helper);
    // A length word precedes each text. This one fills its room exactly: 6 + 2 + 128 = 136, where
    // the next begins.
    EXPECT_EQ(block.substr(6, 10), Byte16(128) + "fàil: C,");
    EXPECT_EQ(block.substr(136, 6), Byte16(238) + "Esc:");
    // The last file played is third of four, so 75; the skipped C.MP3 changes nothing.
    EXPECT_EQ(block.substr(394, 16), Byte16(14) + " 75 per cento.");

    played.clear();
    machine::files::remove(helper);
    listen({"C:\\A.WAV"});
    EXPECT_TRUE(played.empty() && !pc.exists(helper));
}

TEST_F(Listening, EscThatThePlayerTookOpensTheMenu) {
    // Each script acts on the file then playing. The order runs 1, 2, 2 again, back to 1, on to 2,
    // the chosen 4, back to 3, where the last Enter ends the listening.
    keys = {"now x",                                       // no effect
            "now x\nnow Esc\nkey Down Enter",              // again
            "now Esc\nkey Ctrl+End Up Enter",              // previous
            "now Esc\nkey Ctrl+End Up Enter",              // next, there being no previous
            "now Esc\nkey Ctrl+End Enter Ctrl+End Enter",  // chosen
            "now Esc\nkey Down Down Enter",                // previous, there being no next
            "now Esc\nkey Enter"};
    listen({"C:\\1.WAV", "C:\\2.WAV", "C:\\3.WAV", "C:\\4.WAV"});
    std::string order;
    for (const auto& line : played) order += line[line.size() - 5];
    EXPECT_EQ(order, "1221243");
}

TEST_F(Listening, AKeyAtASkippedFileTellsTheProgress) {
    pc.script("now F9");
    listen({"C:\\A.TXT", "C:\\B.TXT", "C:\\C.TXT", "C:\\D.TXT"});
    EXPECT_THAT(pc.spoken(), HasSubstr("25 per cento."));
}

}  // namespace
