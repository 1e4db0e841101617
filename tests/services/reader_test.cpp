// Text units, the reading navigator and the text reader.

#include <fstream>
#include <random>

#include "dialogs/LEGGFILE.h"
#include "dialogs/NAVIGA.h"
#include "tests/services/fixture.h"

namespace {

using testing::HasSubstr;
using Stato = StatoNavigazione;

TEST(Units, AreFoundAroundAPosition) {
    using enum Unita;
    // Positions count from 1. The two characters of \r\n stay together: position 5, on the \n,
    // still belongs to the line "uno", and as a character it gives the \r. A form feed is a line
    // by itself, \3 separates blocks, and a sentence runs to its full stop where a phrase also
    // ends at a comma. Position 0 and an empty text give nothing.
    const std::tuple<const char*, int, Unita, const char*> cases[] = {
        {"C:\\DOS\\FORMAT.COM", 8, Parola, "FORMAT.COM"},
        {"uno\r\ndue", 5, Riga, "uno"},
        {"uno\r\ndue", 6, Riga, "due"},
        {"uno\fdue", 4, Riga, "\f"},
        {"uno\r\ndue", 5, Carattere, "\r"},
        {"uno", 0, Carattere, ""},
        {"uno due", 5, FinoAllaFine, "due"},
        {"uno due", 2, Blocco, "uno due"},
        {"uno\3due\3tre", 6, Blocco, "due"},
        {"Sì. Uno, due. No.", 10, Periodo, "Uno, due."},
        {"Sì. Uno, due. No.", 11, Frase, "due."},
        {"", 1, Parola, ""}};
    for (const auto& [text, position, unit, piece] : cases)
        EXPECT_EQ(Rifila(EstraiUnita(text, DelimitaUnita(text, position, unit))), piece) << text;
    // In "a  casa  b" the word covers 4 to 7. With -1 only the part up to the position is taken, 4
    // to 5; with Entrambi the spaces on both sides are included, 2 to 9.
    EXPECT_EQ(DelimitaUnita("a  casa  b", 5, Parola, -1), (Limiti{4, 5}));
    EXPECT_EQ(DelimitaUnita("a  casa  b", 5, Parola, 0, SpaziParola::Entrambi), (Limiti{2, 9}));
}

// Runs the navigator over a text with scripted keys and returns what was spoken, so that a test is
// a row of keys next to a row of phrases.
class Navigator : public StartedProgram {
protected:
    // What the keys make it say, from a standstill on the first character.
    std::string inText(std::string_view text, const std::string& keys) {
        Navigazione nav{.testo = text, .ultimo = Lunghezza(text), .opzioni = 1};
        nav.unita = Unita::Nessuna;
        nav.posizione = 1;
        // Esc is added to every row because the navigator goes on reading keys until one makes it
        // leave; the status checked below shows that it was this one.
        pc.script("key " + keys + " Esc");
        NavigaTesto(nav);
        EXPECT_EQ(nav.stato, Stato::Esc) << keys;
        return said();
    }
};

TEST_F(Navigator, ReadsATextByUnits) {
    // The third line has only spaces and counts as empty, so together with the second it makes one
    // stop, "2 righe vuòte". The form feed makes a stop of its own between "fine" and "dopo".
    const std::string lines = "uno\r\n\r\n  \r\ndue tre\r\n\r\nfine\fdopo\r\nultima";
    // By lines, turning back goes to the line before. By words, the cursor has passed the word
    // just read, so the first Ctrl+Left says "tre" again before reaching "due". Spelling and the
    // character code leave the cursor where it was: after Alt+L and Alt+Y, Alt+A still tells the
    // code of the first letter.
    const char* cases[][2] = {{"Down Down Down Down", "2 righe vuòte|due tre|Riga vuòta|fine"},
                              {"Down Down Up Up", "2 righe vuòte|due tre|2 righe vuòte|uno"},
                              {"Down Down Down Down Down Down Up Up",
                               "2 righe vuòte|due tre|Riga vuòta|fine|Cambio pagina|dopo|Cambio pagina|fine"},
                              {"Ctrl+Right Ctrl+Right Ctrl+Right Ctrl+Left Ctrl+Left", "uno|due|tre|tre|due"},
                              {"Right End Left Home", "n,|o,|n,|u,"},
                              {"Alt+L Alt+Y Alt+A", "u,|n,|o,|uno|Còdice ASCII: 117."}};
    for (const auto& [keys, spoken] : cases) EXPECT_EQ(inText(lines, keys), spoken) << keys;
    EXPECT_EQ(inText("uno\n\n\ndue", "Down Down Up"), "2 righe vuòte|due|2 righe vuòte");
}

TEST_F(Navigator, InAFieldHandsBackWhatLeavesTheText) {
    // Positions 0 and one past the end, 6 for "ab cd", mean that the cursor has left the text.
    // Home goes to the first character and leaves only when already there. Keys without a meaning
    // inside a field, like Down or Enter, are handed back with the cursor unmoved. The ≡ marks are
    // skipped in both directions, so Right from 1 in "a≡≡b" lands on 4.
    const std::tuple<std::string, int, TastoPremuto, Stato, int> cases[] = {
        {"ab cd", 2, {Tasto::Fine}, Stato::FuoriPerCaratteri, 6},
        {"ab cd", 3, {Tasto::Inizio}, Stato::Nulla, 1},
        {"ab cd", 1, {Tasto::Inizio}, Stato::FuoriPerCaratteri, 0},
        {"ab cd", 1, {Tasto::Control(Tasto::Destra)}, Stato::Nulla, 4},
        {"ab cd", 4, {Tasto::Control(Tasto::Destra)}, Stato::FuoriTesto, 6},
        {"ab cd", 2, {Tasto::Sotto}, Stato::TastoPerChiamante, 2},
        {"ab cd", 2, {Tasto::Invio}, Stato::TastoPerChiamante, 2},
        {"ab cd", 2, {Tasto::AltCarattere, "*G"}, Stato::TastoPerChiamante, 2},
        {"", 1, {Tasto::AltCarattere, "*E"}, Stato::FuoriPerCaratteri, 1},
        {"a≡≡b", 1, {Tasto::Destra}, Stato::Nulla, 4},
        {"a≡≡b", 4, {Tasto::Sinistra}, Stato::Nulla, 1},
        {"≡ab", 3, {Tasto::Inizio}, Stato::Nulla, 2}};
    for (const auto& [text, from, key, status, to] : cases) {
        // The key is given in the structure instead of being read, and the call returns after
        // handling that one.
        Navigazione nav{Chiamata::SoloTasto, text, 1, Lunghezza(text), true};
        nav.posizione = from;
        nav.tasto = key;
        NavigaTesto(nav);
        EXPECT_EQ(std::pair(nav.stato, nav.posizione), std::pair(status, to)) << text << ' ' << key.codice;
    }
    // Within a field the navigator only moves; speaking is left to the caller.
    EXPECT_EQ(said(), "");
}

using Reader = StartedProgram;

TEST_F(Reader, ReadsAWholeLongFileAndEnds) {
    pc.writeFile("C:\\VUOTO.TXT", "");
    // An empty file and a missing one are both passed over in silence, without stopping the
    // program.
    LeggiFile("C:\\VUOTO.TXT");
    LeggiFile("C:\\MANCA.TXT");
    EXPECT_EQ(said(), "");
    // The blanks push the last words beyond 65,536 characters, so a length kept in 16 bits would
    // lose them.
    pc.writeFile("C:\\A.TXT", "Inizio." + Spazi(70'000) + "Ultima parola.");
    LeggiFile("C:\\A.TXT");
    EXPECT_THAT(said(), testing::EndsWith("Ultima parola."));
}

// Kilobytes of this process's memory: the most since the last call, and now.
std::pair<long, long> memoryPeakAndNow() {
    // Linux gives both figures in kB, on lines whose label is six characters long. Where the file
    // cannot be opened both stay 0.
    long peak = 0, now = 0;
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmHWM:")) peak = std::stol(line.substr(6));
        if (line.starts_with("VmRSS:")) now = std::stol(line.substr(6));
    }
    // Writing 5 here makes the kernel start the peak again from the present use. It must come
    // after the reading, or the peak asked for would be gone.
    std::ofstream("/proc/self/clear_refs") << "5";
    return {peak, now};
}

TEST_F(Reader, ReadsAHugeFileABlockAtATime) {
    std::string text;
    // About 40 million bytes in all, clearly more than the growth allowed below, so loading the
    // whole file would exceed the limit.
    for (int n = 1; n <= 3'000'000; ++n) text += "riga " + std::to_string(n) + "\r\n";
    pc.writeFile("C:\\GRANDE.TXT", text);
    // Gives the memory back before the first measure; a mere clear() would keep it, and the reader
    // could then grow inside it unnoticed.
    std::string().swap(text);
    const long before = memoryPeakAndNow().second;
    pc.script("until riga 200000\nnow Esc");
    LeggiFile("C:\\GRANDE.TXT");
    [[maybe_unused]] const long growth = memoryPeakAndNow().first - before;
#ifndef __SANITIZE_ADDRESS__
    // The sanitizer keeps freed memory for a while.
    EXPECT_LT(growth, 32'000);
#endif
    const std::string spoken = said();
    // The second search spans two lines, so a line lost or repeated between them would be found
    // out.
    EXPECT_TRUE(spoken.starts_with("riga 1 riga 2 ") && Contiene(spoken, "riga 199999 riga 200000 "));
}

// Across the edge of the blocks in which a file is read, the keys say what they say in the whole text. In
// the first text that edge falls in the third line, so the first block ends after the second, a long one; the
// second text has no line end, and the edge falls in the word "confine". The first reading, cut by Enter, is
// handed to the voice a block at a time.
TEST_F(Reader, ReadsAcrossTheEdgeOfABlockAsInTheWholeText) {
    const std::string first = "prima riga\r\n", third = "terza riga qui\r\n";
    // The first two lines take 1,048,570 bytes, which leaves six for "terza " before the edge at 1
    // << 20. In the other text four bytes remain, a space and "con", so the edge splits "confine"
    // before "fine".
    const std::string lines = first + std::string((1 << 20) - Lunghezza(first) - 2 - 6, 'x') + "\r\n" +
                              third + "quarta riga\r\nultima",
                      words = "prima " + std::string((1 << 20) - 6 - 4, 'x') + " confine dopo";
    const std::pair<const std::string*, const char*> cases[] = {
        {&lines, "Down Down Down Up Up Up"},
        {&lines, "Down Ctrl+Right Ctrl+Right Ctrl+Left Ctrl+Left Ctrl+Left"},
        {&lines, "Down Down Left Left Left Right Right Right"},
        {&lines, "Down End Right Right Right"},
        {&lines, "Down Down Down PageUp Down"},
        {&words, "Ctrl+Right Ctrl+Right Ctrl+Right Ctrl+Left Ctrl+Left"}};
    for (const auto& [text, keys] : cases) {
        pc.writeFile("C:\\GRANDE.TXT", *text);
        const auto reading = [&](const std::function<void()>& read) {
            // Enter cuts the first continuous reading short, then the keys are tried from there
            // and Esc leaves.
            pc.script("now Enter\nkey " + std::string(keys) + " Esc");
            read();
            std::string spoken = said();
            // The long run of x would make a failure unreadable, so each one is shortened to a
            // mark. Both readings go through the same change and stay comparable.
            for (std::size_t x; (x = spoken.find("xxxx")) != std::string::npos;)
                spoken.replace(x, spoken.find_first_not_of('x', x) - x, "<x>");
            // What comes before the first | is the reading cut by Enter, whose length depends on
            // how the text is handed over; only the answers to the keys are compared.
            return spoken.substr(spoken.find('|'));
        };
        EXPECT_EQ(reading([] { LeggiFile("C:\\GRANDE.TXT"); }), reading([&] { LeggiTesto(*text); })) << keys;
    }
}

TEST_F(Reader, WithSpeechOffKeepsTheTextInSightUntilItIsLeft) {
    LivelloParlato = Parlato::Spento;
    for (const char* key : {"Esc", "Enter"}) {
        // The screen is recorded before the key is pressed. Had the reader left by itself, the
        // script would not have been used up and the check on its end would fail.
        pc.script("screen\nkey " + std::string(key));
        LeggiTesto("prima riga\r\nseconda riga\r\n");
        EXPECT_TRUE(pc.scriptFinished()) << key;
        EXPECT_THAT(pc.transcript(), testing::Contains("screen seconda riga")) << key;
        pc.clearTranscript();
    }
}

TEST_F(Reader, HasItsOwnKeys) {
    pc.writeFile("C:\\A.TXT", "prima riga\r\nseconda riga\r\n");
    // After Enter the reader stands on the first line. The first Up finds the beginning and says
    // so, and a second one reads the line itself; Left after Home behaves likewise with the first
    // character.
    const std::pair<const char*, const char*> cases[] = {{"key Up Up Esc", "Inìzio testo.|prima riga"},
                                                         {"key Home Left Esc", "Inìzio testo.|p,"},
                                                         {"key Down PageUp Esc", "seconda riga|prima riga"},
                                                         {"key F1 Esc", "Stai ascoltando un testo"},
                                                         {"key F2 Esc", "Legge la riga seguente"}};
    for (const auto& [keys, spoken] : cases) {
        pc.script("until prima\nnow Enter\n" + std::string(keys));
        LeggiFile("C:\\A.TXT");
        EXPECT_THAT(said(), HasSubstr(spoken)) << keys;
    }
    pc.script("until prima\nnow F1");
    // With the last argument true, F1 no longer brings the reader's own help, not even while the
    // text is being spoken.
    LeggiFile("C:\\A.TXT", Voce::Messaggi, true);
    EXPECT_THAT(said(), testing::Not(HasSubstr("Stai ascoltando")));
}

TEST_F(Reader, AKeyStopsTheLinesAndStaysForTheCaller) {
    // The key comes during the second line: the voice does not go on to the third, but the line is
    // still written on the screen, and the key is neither lost nor acted upon.
    pc.script("until due\nnow x");
    LeggiRighe({"uno", "due", "tre"});
    EXPECT_EQ(said(), "uno.|due.");
    EXPECT_EQ(pc.screenRow(3), "tre");
    EXPECT_EQ(InterpretaTasto().testo, "x");
}

TEST_F(Navigator, SurvivesRandomKeysOnRandomTexts) {
    const auto keys = Dividi(
        "Enter Home End Left Right Up Down Ctrl+Left Ctrl+Right Alt+A Alt+E Alt+L Alt+C "
        "Alt+T Alt+Y Alt+F Alt+P Alt+G Alt+Shift+T x",
        " ");
    const std::string characters = "ab  .,\r\n\r\n\f\3\v\\≡\xFF";
    // The seed is fixed and the generator's sequence is laid down by the standard, so a failing
    // round is the same at every run. Taking remainders keeps it so, while the distributions of
    // the library may differ between implementations.
    std::mt19937 random(1);
    for (int round = 0; round < 150; ++round) {
        std::string text(random() % 20, ' ');
        for (char& character : text) character = characters[random() % characters.size()];
        // Every third round imitates a field, with no options; the others alternate between
        // options 1 and 4. Lengths go from 0 to 19, so empty texts are tried as well.
        const bool inField = round % 3 == 0;
        Navigazione nav{.testo = text,
                        .primo = !inField,
                        .ultimo = Lunghezza(text),
                        .inCampo = inField,
                        .opzioni = inField     ? 0
                                   : round % 2 ? 1
                                               : 4};
        for (int i = 0; i < 30; ++i) pc.script("key " + keys[random() % keys.size()]);
        try {
            // Thirty keys are waiting, and the normal end of a round is the exception thrown when
            // they run out. A hundred calls without it mean that the navigator returns again and
            // again without reading, which is reported as a failure.
            for (int calls = 0; calls < 100; ++calls) {
                NavigaTesto(nav);
                ASSERT_TRUE(nav.posizione >= 0 && nav.posizione <= nav.ultimo + 1) << round;
                // A caller may find the cursor one past the end, but the next call starts inside
                // the text again. Status and key are cleared too, or the next call would begin
                // with what the last one left.
                nav.posizione = std::min(nav.posizione, nav.ultimo);
                nav.stato = Stato::Nulla;
                nav.tasto = {Tasto::Nessuno};
            }
            FAIL() << "no key is read in round " << round;
        } catch (const support::ScriptEnded&) {
        }
    }
}

}  // namespace
