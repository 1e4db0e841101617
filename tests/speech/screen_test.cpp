/*
 * Checks the text screen cell by cell after the program's writers, echo window, dialogs, key box
 * and magnified letters have drawn on it. Rows and columns count from 1 on a screen of 25 by 80,
 * and the row limit set by ImpostaRighe bounds the direct writers. Dialogs work by scope: building
 * one draws over the screen, and its end puts back what was there.
 */
#include "dialogs/VOCEMENU.h"
#include "speech/SUBSCHER.h"
#include "speech/VIDEO.h"
#include "tests/speech/speech_fixture.h"

using machine::video::screen;
using Screen = SpeechTest;

TEST_F(Screen, DirectWritersHideMarksAndClip) {
    ImpostaRighe(5);
    // Four rows from -1 end at row 2, so just the left side on row 1 and the bottom edge on row 2
    // can be seen. Columns past 80 are cut.
    DisegnaRiquadro({-1, 70, 4, 20});
    DisegnaRiquadro({3, 1, 9, 6, 3});
    ScriviSchermo("≡pèsca città", 1, 1, 7);
    // The a lands on row 2, column 10. A bare \n goes down and keeps the column, so b is at 11;
    // \r\n returns to column 1, where c replaces the box's border. The d would fall on row 5,
    // which stays empty.
    ScriviSchermo("a\nb\r\nc\nd", RigaSeguente, 10, 7);
    EXPECT_EQ(pc.screenRow(1), AllineaSinistra("pesca città", 69) + "│");
    EXPECT_EQ(pc.screenRow(2), AllineaSinistra("         a", 69) + "└" + Ripeti('─', 10));
    EXPECT_EQ(pc.screenRow(3), "   ──┐    b");
    EXPECT_EQ(pc.screenRow(4), "c    │");
    EXPECT_EQ(pc.screenRow(5), "");

    // Both the text and the count go far past the limit: row 4 is filled and row 5 is left alone.
    ScriviPorzione(Ripeti('x', 100'000), 1, 200'000, 7);
    EXPECT_EQ(pc.screenRow(4) + pc.screenRow(5), Ripeti('x', 80));
    ImpostaRighe(0);
    ScriviPorzione("y", 1, 1, 7);
    EXPECT_EQ(screen().get(1, 1).character, 'x');
}

TEST_F(Screen, EchoWrapsAndKnowsLineEnds) {
    int column = 0;
    // The caller carries the column from one call to the next. \r\n, \r and \n each end one row,
    // so a, b and c stand on rows 2 to 4, and the 80 d's fill row 5 and push the cursor to row 6.
    for (const char character : "a\r\nb\rc\n" + Ripeti('d', 80)) column = EcoCarattere(character, column);
    EXPECT_THAT(pc.screenText(), testing::StartsWith("\na\nb\nc\n" + Ripeti('d', 80) + "\n\n"));
    EXPECT_EQ(LeggiCursore(), (machine::Cursor{6, 1, machine::CursorShape::hidden}));
}

TEST_F(Screen, NestedDialogsComeBackExactly) {
    use(Sintetizzatore::Nessuno);
    ParlaTesto("prima");
    {
        const FinestraDialogo outer;
        EXPECT_EQ(pc.screenRow(24) + pc.screenRow(25), Ripeti('─', 80) + "prima");
        ScriviSchermo("fuori", 3, 3, Colore::Giallo);
        PosizionaCursore(3, 4, Cursore::Mezzo);
        const machine::Screen before = screen();
        {
            const FinestraDialogo inner;
            EXPECT_EQ(screen().get(3, 3), (machine::Cell{'f', Colore::Attenuato}));
            EXPECT_EQ(ProfonditaFinestraEco(), 2);
            PosizionaCursore(9, 9, Cursore::Nascosto);
            ParlaTesto("dentro");
            EXPECT_EQ(pc.screenRow(25), "dentro");
        }
        // Comparing all cells also covers row 25, where "prima" must replace "dentro" again.
        EXPECT_TRUE(screen().cells == before.cells);
        EXPECT_EQ(screen().cursor, before.cursor);
    }
    EXPECT_EQ(pc.screenText(), Ripeti('\n', 25));
    GestisciFinestraEco(OperazioneEco::Esci);
    EXPECT_FALSE(FinestraEcoAttiva);
}

TEST_F(Screen, TheKeyBoxMapsClicksBackToKeys) {
    // A key's number or ^letter stands before the colon, or after Parte::Tasto when the label
    // comes first. The empty entry gets no row, so four keys and two borders fill rows 18 to 23.
    const TastiLocali keys{{"212:salva", "", "5: Menù", "^R:  rinomina", "Tutto" + Parte::Tasto + "41"}};
    const FinestraDialogo dialog;
    MostraRiquadroTasti(keys);
    { const FinestraDialogo inner; }
    const std::pair<const char*, TastoPremuto> lines[] = {{"┌─", {15}},
                                                          {"│Control, F 12: Salva", {212}},
                                                          {"│Maiuscolo F 5: Menù", {5}},
                                                          {"│Control, R: Rinomina", {-2, "^R"}},
                                                          {"│Cancellazione: Tutto", {41}},
                                                          {"└─", {15}}};
    RigaMouse = 18;
    for (const auto& [text, key] : lines) {
        EXPECT_THAT(pc.screenRow(RigaMouse), HasSubstr(text));
        EXPECT_EQ(pc.screenRow(RigaMouse).size(), 80u);
        ColonnaMouse = 70;
        // A click on a border, or at column 10 beside the box, gives back the 15 passed in.
        EXPECT_TRUE(TastoDaRiquadro(keys, 15) == key) << text;
        ColonnaMouse = 10;
        EXPECT_EQ(TastoDaRiquadro(keys, 15).codice, 15);
        ++RigaMouse;
    }
}

TEST_F(Screen, MagnifiedLettersWrapAfterTen) {
    Ingrandimento = true;
    InizializzaSintesi();
    // Letters are 8 columns wide, so the first block and nine blanks fill 80 columns; the next
    // blank and block start the second line at row 25. The mark takes no place.
    ScriviIngrandito("≡█" + Spazi(9) + " █" + Ripeti('W', 500));
    EXPECT_EQ(RigheSchermo, 11);
    EXPECT_EQ(pc.screenRow(11), "");
    EXPECT_EQ(pc.screenRow(12), Ripeti('█', 8));
    EXPECT_EQ(pc.screenRow(24), Ripeti('█', 8));
    EXPECT_THAT(pc.screenRow(25), testing::StartsWith(Spazi(8) + Ripeti('█', 8)));
}
