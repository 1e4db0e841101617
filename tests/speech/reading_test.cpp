/*
 * Runs short texts through LeggiTestoPerUnita and checks two results: the words and tones that
 * reach the driver, and the position where reading stopped. The globals FineLettura and
 * EffettiSonori are set before the table is read, and heard() empties the transcript, so a check
 * covers what was said since the one before. The brace hook gives the PrimaZona row the zone that
 * it leaves out.
 */
#include "dialogs/GANCI.h"
#include "speech/LETTURA.h"
#include "tests/speech/speech_fixture.h"

// Braces open and close a marked zone.
int GancioCarattereLetto(int attributo, char carattere) {
    return carattere == '{' ? 0x40 : carattere == '}' ? 0 : attributo;
}

using Reading = SpeechTest;

TEST_F(Reading, EveryUnitAndMode) {
    using enum ModoLettura;
    using namespace OpzioneUnita;
    const struct {
        const char* text;
        // Counted from 1 with both ends included: in "un ≡file qui" the word runs from its mark at
        // 4 to the e at 8. An empty line has last before first, as 6 and 5.
        int first, last;
        Unita unit;
        ModoLettura mode;
        int options;
        const char* heard;
        // One past last for lines and sentences read through, last itself for a single character,
        // and the place of the tone, 4, when FermaSuNota stops there.
        int position;
    } cases[] = {{"un ≡file qui", 4, 8, Unita::Parola, Normale, 0, "fàil", 8},
                 {"pèsca", 2, 2, Unita::Carattere, Normale, 0, "e,", 2},
                 {"a≡b", 2, 2, Unita::Carattere, Normale, 0, "", 2},
                 {"a--b*****!", 1, 10, Unita::Riga, Complessa, 0,
                  "a|trattìno, trattìno|b|asterìsco, per 5 volte,|punto esclamatìvo", 11},
                 {"≡àb à", 1, 5, Unita::Parola, Compitata, 0, "a,|b,|spazio|a accentàta", 6},
                 {"al1", 1, 3, Unita::Parola, Fonetica, 0, "a, Ancòna.|l, Livòrno.|1,", 4},
                 {"uno\r\ndue", 6, 8, Unita::Riga, Normale, Testo, "due", 9},
                 {"uno\r\n\r\n", 6, 5, Unita::Riga, Normale, Testo, "Riga vuota", 7},
                 {"\r\n", 1, 1, Unita::Riga, Normale, Testo, "Riga vuota", 2},
                 {"  ", 1, 2, Unita::Paragrafo, Normale, Testo, "  |Paràgrafo vuoto", 3},
                 {"a\fb", 2, 2, Unita::Riga, Normale, Testo, "Cambio pagina", 3},
                 {"a\r\n\r\n", 2, 2, Unita::Carattere, Normale, Testo, "a capo", 2},
                 {"a\r\n\r\n", 4, 4, Unita::Carattere, Normale, Testo, "Riga vuota", 4},
                 {"uno\vdue\xFFtre", 1, 11, Unita::Frase, Normale, Testo, "uno|tone 100|due|tre", 12},
                 {"uno\vdue", 1, 7, Unita::Frase, Normale, FermaSuNota, "uno|tone 100", 4},
                 {"uno\vdue", 4, 4, Unita::Carattere, Normale, Testo, "tone 100|Nota.", 4},
                 {"uno{no}due", 1, 10, Unita::Riga, Normale, PrimaZona, "uno|due", 11},
                 {"uno", 0, 0, Unita::Riga, Normale, Testo, "", 0}};
    EffettiSonori = true;
    for (const auto& [text, first, last, unit, mode, options, expected, position] : cases) {
        FineLettura = Lunghezza(text);
        const Intervallo range{.testo = text, .primo = first, .ultimo = last, .unita = unit};
        EXPECT_EQ(LeggiTestoPerUnita({range, mode, options}).posizione, position) << text;
        EXPECT_EQ(heard(), expected) << text;
    }
}

TEST_F(Reading, ScrollLockNamesTheSymbols) {
    pc.script("key ScrollLock a");
    InterpretaTasto();
    // Drops whatever the key press itself caused to be said.
    pc.clearTranscript();
    LeggiTestoPerUnita({{"a-b", 1, 3}});
    ImpostaOpzioneLettura(1);
    LeggiTestoPerUnita({{"a-b", 1, 3}});
    EXPECT_EQ(heard(), "a|trattìno|b|a-b");
}

TEST_F(Reading, AKeyEndsTheSpelling) {
    pc.script("until b,\nnow x");
    // The script types x once "b," is spoken. Reading returns 3, the place of the unspoken c, and
    // leaves x for the next reader.
    EXPECT_EQ(LeggiTestoPerUnita({{"abcd", 1, 4}, ModoLettura::Compitata}).posizione, 3);
    EXPECT_EQ(heard(), "a,|b,");
    EXPECT_EQ(waitingKeys(), "x");
}
