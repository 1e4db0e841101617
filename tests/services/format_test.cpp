// Numbers, keys, items and paths as they are spoken; the echo of typing; the message box.

#include "dialogs/AVVISI.h"
#include "dialogs/FILESEQ.h"
#include "dialogs/FORMATO.h"
#include "dialogs/GANCI.h"
#include "dialogs/SHELL.h"
#include "dialogs/SUBFILE.h"
#include "platform/clock.h"
#include "speech/ORARIO.h"
#include "speech/SUBSCHER.h"
#include "speech/VIDEO.h"
#include "tests/services/fixture.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Format = StartedProgram;

// The last row's magnitude and the tiny negative one matter as much as the decimals: 1e21 is
// written out in full with its groups, and -1e-9 rounds to nothing and loses its minus sign too.
TEST(Numbers, GetDotsACommaAndSixDecimals) {
    // A 9 in the sixth decimal is carried upwards, so 0.123459 ends as 0,12346 and 0.999999 as 1,
    // while 2/3 keeps all six places. The carry has to come before the grouping: 999.999999
    // becomes 1.000, with its dot.
    const std::pair<double, std::string> cases[] = {{1234567.891, "1.234.567,891"},
                                                    {-0.5, "-0,5"},
                                                    {1000, "1.000"},
                                                    {999, "999"},
                                                    {0, "0"},
                                                    {-1e-9, "0"},
                                                    {2.0 / 3, "0,666667"},
                                                    {0.123459, "0,12346"},
                                                    {0.999999, "1"},
                                                    {999.999999, "1.000"},
                                                    {0.000001, "0,000001"},
                                                    {999999999999, "999.999.999.999"},
                                                    {1e21, "1.000.000.000.000.000.000.000"}};
    // The result is enclosed in ≡ marks, which the table leaves out. The same marks surround the
    // size spoken by DescriviFile further down.
    for (const auto& [value, text] : cases) EXPECT_EQ(FormattaNumero(value), "≡" + text + "≡");
}

TEST(Numbers, DigitsAreGroupedByTheSetting) {
    // The low part of the mode is the group size. The multiples of 16 settle digits left over in
    // groups of two: 16 leaves a short group at the end (56;7), 32 joins it to the last group
    // (567), 48 speaks the last three singly, and 64, 80 and 96 do the same at the front. Adding
    // 128 overrides the size: 061267 splits in twos under a 4, 67761 digit by digit. In running
    // text a word before digits gains a colon, unless punctuation already ends it.
    const std::tuple<int, const char*, const char*> cases[] = {{0, "1234567", "1234567"},
                                                               {3, "123456", "123;456"},
                                                               {2 + 16, "1234567", "12;34;56;7"},
                                                               {2 + 32, "1234567", "12;34;567"},
                                                               {2 + 48, "12345", "12;3;4;5"},
                                                               {2 + 64, "12345", "1;23;45"},
                                                               {2 + 80, "12345", "123;45"},
                                                               {2 + 96, "12345", "1;2;3;45"},
                                                               {2 + 32, "123", "123"},
                                                               {2 + 32, "1234", "12;34"},
                                                               {4 + 128, "061267", "06;12;67"},
                                                               {2 + 32 + 128, "67761", "6;7;7;6;1"},
                                                               {2, "tel 0612", "tel: 06;12"},
                                                               {2, "n. 123 o 4)", "n. 12;3. o: 4)"}};
    for (const auto& [mode, text, grouped] : cases) {
        // The mode is a global and keeps the last row's value, 2, after the loop. The decimals
        // checked next are grouped in twos because of it, so a new last row can change those
        // results.
        ModoLetturaNumeri = mode;
        EXPECT_EQ(RaggruppaCifre(text), grouped) << mode;
    }
    // Only the decimals are grouped; the whole part stays in one piece, as 1234 shows. Point and
    // comma both separate the decimals, and a missing whole part is spoken as zero.
    const char* words[][2] = {{"-3.14159", "meno 3 virgola 14;15;9"},
                              {",5", "zero virgola 5"},
                              {"1234,567", "1234 virgola 567"},
                              {"1234", "1234"}};
    for (const auto& [number, text] : words) EXPECT_EQ(NumeroInParole(number), text);
    // Seconds are dropped and minutes of zero are not spoken. Without a colon the last two digits
    // are the minutes, so 905 is 9 and 5, and 0007 is 0 and 7. An empty time gives an empty text.
    const char* times[][2] = {
        {"9:00", "9"}, {"14:30:59", "14, e 30"}, {"905", "9, e 5"}, {"0007", "0, e 7"}, {"", ""}};
    for (const auto& [time, text] : times) EXPECT_EQ(OraInParole(time), text);
}

TEST_F(Format, KeysHaveNames) {
    // The hundreds of a code carry the held keys: 15 is Esc in the table of the next test, and 115
    // is Maiùscolo with Esc. For keys that come with a text the code settles doubts: "0" with code
    // 0 is Invìo, with -1 it is the character 0. A leading ^ stands for Còntrol and a leading *
    // for Alt. No key at all gives an empty name.
    const std::pair<TastoPremuto, const char*> cases[] = {{{212}, "Còntrol, F 12"},
                                                          {{115}, "Maiùscolo, Esc"},
                                                          {{734}, "Alt, Maiùscolo, Pàgina sotto"},
                                                          {{0, "0"}, "Invìo"},
                                                          {{-1, "0"}, "0"},
                                                          {{0, "a"}, "a"},
                                                          {{-1, "^B"}, "Còntrol, B"},
                                                          {{0, "*S"}, "Alt, S"},
                                                          {{-2, "-2"}, "Còntrol"},
                                                          {{-5, "-5x"}, "Maiùscolo, Còntrol, Alt, x"},
                                                          {{Tasto::Nessuno}, ""}};
    for (const auto& [key, name] : cases) EXPECT_EQ(NomeTasto(key), name);
}

TEST_F(Format, EachKindOfTextIsSpokenItsWay) {
    using enum TipoElenco;
    // The "2, " in front is the position passed below; SenzaPunto and the kinds with a label leave
    // it out. "Voce." shows that a full stop already there is not doubled. A | in the last column
    // parts texts spoken separately, so Compitato hands over each letter alone. Tasti turns a
    // numeric label into a key name, 15 into Esc, and leaves a label in words as it is. An empty
    // text says nothing, not even its position.
    const std::tuple<TipoElenco, const char*, const char*> cases[] = {
        {Normale, "Voce.", "2, Voce."},
        {SenzaPunto, "Voce", "Voce"},
        {NomeFile, "C:\\TESTI\\LETTERA.TXT", "2, C, TESTI, LETTERA,TXT."},
        {TipoElenco::Cifre, "061", "2, 0;6;1."},
        {Caratteri, "A", "2, A maiùscola."},
        {Numero, "-1.5", "2, meno 1 virgola 5."},
        {Compitato, "ab", "2,|a,|b,"},
        {EtichettaValore, "15: esce", "15:|esce."},
        {Tasti, "15: esce", "Esc:|esce."},
        {Tasti, "Una lettera: cerca", "Una lettera:|cerca."},
        {Normale, "", ""}};
    for (const auto& [kind, text, spoken] : cases) {
        ParlaPerTipo(text, kind, 2);
        EXPECT_EQ(said(), spoken);
    }
}

TEST_F(Format, TypingIsEchoedByCharactersOrWords) {
    using enum EcoTastiera;
    // A word is echoed when the character after it is typed, not while it grows. A second space
    // after "la casa " finds no word just ended and stays silent under Parole. With both echoes
    // on, a word of one letter is not repeated, so "a" followed by a space gives only "spazio".
    const std::tuple<EcoTastiera, std::string, char, const char*> cases[] = {
        {Caratteri, "la cas", 'a', "a,"},       {Parole, "la cas", 'a', ""},
        {Parole, "la casa", ' ', "casa"},       {Parole, "la casa ", ' ', ""},
        {CaratteriEParole, "a", ' ', "spazio"}, {CaratteriEParole, "la casa", ' ', "casa|spazio"},
        {Caratteri, "la casa", ' ', "spazio"},  {Nessuno, "la casa", ',', ""}};
    for (const auto& [echo, text, typed, spoken] : cases) {
        const Digitato result = EcoDigitazione({typed, text, Lunghezza(text) + 1, echo});
        // The spoken form of a letter may differ from the typed one in case and accent, so both
        // are levelled before comparing.
        EXPECT_EQ(Sostituisci(Minuscole(said()), "à", "a"), spoken) << text;
        // A plain character comes back unchanged, to be put at the cursor, which here stands one
        // past the end of the text.
        EXPECT_EQ(result.testo + Cifre(result.inizio), typed + Cifre(text.size() + 1));
    }
    // With CapsLock on, é comes back as two characters, E and an apostrophe. A caller must
    // therefore not count on one character for each one typed.
    pc.script("now CapsLock");
    LeggiTasto();
    EXPECT_EQ(EcoDigitazione({.carattere = 'é'}).testo, "E'");

    pc.provide("DIRMOLA", [](auto&) -> int {
        ParametroTesto = Maiuscole(ParametroTesto);
        TornaAlProgramma();
    });
    // The cursor at 8 is just past "la casa". The service receives only "casa", and inizio is 4,
    // the first letter of that word, so that the answer replaces the word instead of being
    // inserted at the cursor.
    const Digitato word = EcoDigitazione({.testo = "la casa", .cursore = 8, .servizioParola = true});
    EXPECT_EQ(word.testo + Cifre(word.inizio), "CASA 4");
}

TEST(Items, AreSplitIntoTheirParts) {
    // Texts are numbered from 1, and \x9F, a number and a comma refer to one of them. The first
    // text contains a reference to the second, which gives "uscita"; the third refers to itself.
    // The literals are split after \x9F because a hex escape swallows every hex digit that follows
    // it.
    MemorizzaTabellaTesti(
        {"usc\x9F"
         "2,",
         "ita",
         "\x9F"
         "3,"});
    // The control characters separate the parts: \1 opens the addition, \2 the details, \3 the
    // guide, \4 the key and \5 the kind. The literal is broken before 15 because \415 would be
    // read as a single octal escape. The second \2, after \6, must not replace the details already
    // found.
    const VoceMenu item = ScomponiVoceMenu(
        "\x9F"
        "1, \1e poi \2fine \3USCITA\4"
        "15 \5"
        "9\6\2altro");
    EXPECT_THAT((std::vector{item.testo, item.aggiunta, item.dettagli, item.guida, item.tasto}),
                ElementsAre("Uscita", "e poi", "Fine.", "USCITA", "15"));
    EXPECT_EQ(item.tipo, TipoElenco::SenzaPunto);
    // References that cannot be resolved stay in the text as they are: one without its comma,
    // numbers 4 and 0 outside the table of three, a number followed by other words, and the text
    // that refers to itself, which would otherwise expand without end.
    for (const std::string kept : {"a\x9F"
                                   "2",
                                   "a\x9F"
                                   "4,b",
                                   "\x9F"
                                   "0,",
                                   "\x9F"
                                   "1 euro, due",
                                   "\x9F"
                                   "3,"})
        EXPECT_EQ(EspandiRiferimenti(kept), kept);

    // Nine bytes, as many as DescriviFile is given further down: one byte, two of time, two of
    // date and four of size. Such binary data can contain any separator or even a reference, so
    // for a file everything after the name must pass through untouched.
    const std::string tail =
        "\x9F"
        "1,\2\3\4\5\6 ";
    const VoceMenu file = DecodificaVoceMenu({"a.txt   " + tail}, 1, TipoElenco::File);
    EXPECT_EQ(file.testo + "|" + file.dettagli, "a.txt|" + tail);
    // Here \2 is the item itself and not the start of the details; the kind has to be looked at
    // before the text is split.
    const VoceMenu character = DecodificaVoceMenu({"\2"}, 1, TipoElenco::Caratteri);
    EXPECT_EQ(character.dettagli + "|" + character.guida, "Codice ASCII 2|ASCII2");
}

TEST(Items, DefinitionsGiveALabelAndAnExtraPart) {
    using enum TipoIntestazione;
    // For a field, the number and letter in front of the label are dropped. The addition starts
    // with exactly one space, whether the definition had two after the \2 or none. Intera does not
    // split at all, and a field without a label gives two empty parts.
    const std::tuple<TipoIntestazione, const char*, const char*> cases[] = {
        {Campo, " 12F Nome \2  del file", "Nome| del file"},
        {Titolo, "Menù\2altro", "Menù| altro"},
        {Intera, "Menù\2altro", "Menù\2altro|"},
        {Campo, " 12N", "|"}};
    for (const auto& [kind, definition, parts] : cases) {
        const Intestazione parsed = AnalizzaIntestazione(definition, kind);
        EXPECT_EQ(parsed.testo + "|" + parsed.aggiunta, parts);
    }
}

TEST_F(Format, PathsAndFilesArePhrases) {
    // The preposition merges with the article where Italian does so, "in" giving "nel" and "su"
    // giving "sul", while "verso" stays bare. The root is named only when there is no preposition.
    // In "C<:\A.ZIP>:\X" the part between the angle brackets belongs to the archive, spoken as
    // C:\A.ZIP, and what follows is the folder inside it.
    const char* cases[][3] = {
        {"in", "A:\\", "nel disco: A"},
        {"da", "C:\\", "dal disco: C"},
        {"con", "C:\\", "con il disco: C"},
        {"", "C:\\", "C, radice"},
        {"verso", "A:\\", "verso disco: A"},
        {"", "C:\\DOS\\LAVORO.OLD", "C, DOS LAVORO punto OLD"},
        {"in", ":\\DOS\\", "in: DOS"},
        {"di", "C<:\\A.ZIP>:\\", "del ≡file comprèsso: ≡≡C:\\A.ZIP≡"},
        {"su", "C<:\\A.ZIP>:\\X\\Y", "sul ≡file comprèsso: ≡≡C:\\A.ZIP≡, cartèlla: X Y"},
        {"", "D<:\\Z\\A.ZIP>:\\X", "≡file comprèsso: ≡≡D:\\Z\\A.ZIP≡, cartèlla: X"}};
    for (const auto& [preposition, path, phrase] : cases)
        EXPECT_EQ(PercorsoParlato(preposition, path), phrase);
    EXPECT_EQ(NomeFileParlato("LETTERA  TXT"), "LETTERA,TXT");

    // Time and date are packed as DOS does: 14 hours above bit 11 and 5 minutes above bit 5, then
    // 45 years after 1980, month 3 and day 2. The size is beyond the range of a signed 32-bit
    // number, so it must be read as unsigned.
    const std::string stampAndSize =
        Byte16(14 << 11 | 5 << 5) + Byte16(45 << 9 | 3 << 5 | 2) + Byte32(3'000'000'000);
    EXPECT_EQ(DescriviFile("\x20" + stampAndSize), "≡3.000.000.000≡ ≡byte, 2 màrzo 2025, Ore: 14, e 5");
    // The \x10 is the DOS attribute of a directory; for it the size is left out even though the
    // bytes are there.
    EXPECT_EQ(DescriviFile("\x10" + stampAndSize), "2 màrzo 2025, Ore: 14, e 5");
}

using Message = StartedProgram;

TEST_F(Message, WrapsWithoutLosingACharacter) {
    const auto lines = [](const std::string& text, int column = 1) {
        return DividiInRighe(text, 0, column).righe;
    };
    // A run of 75 fits on a line of its own. With one more letter it no longer does and is cut
    // inside the word, 39 and 37, the rest of the text following the second piece.
    const std::string a = Ripeti('a', 75), b = Ripeti('b', 44);
    // \r alone and \r\n both end a line, so "\r\n\r" is two ends with an empty line between them,
    // not three.
    EXPECT_THAT(lines("uno\rdue\r\n\rtre"), ElementsAre("uno", "due", "", "tre"));
    EXPECT_THAT(lines(a + " " + b), ElementsAre(a, b));
    EXPECT_THAT(lines(a + "a b"), ElementsAre(Ripeti('a', 39), Ripeti('a', 37) + " b"));
    // Starting at column 78 leaves hardly any room. How the text is cut does not matter here, only
    // that the pieces joined again give all 44 letters.
    EXPECT_EQ(Sostituisci(TestoDelleRighe(lines(b, 78)), FineRiga, ""), b);

    const TestoImpaginato centred = DividiInRighe("1234567890\rb", AlCentro, AlCentro);
    EXPECT_EQ(std::pair(centred.riga, centred.colonna), std::pair(12, 34));
    // Forty line ends are more than the screen can hold; centring must then stop at row 1 instead
    // of going above it.
    EXPECT_EQ(DividiInRighe(Ripeti('\r', 40), AlCentro, 1).riga, 1);
}

TEST_F(Message, WaitsForAKeyRepeatsOnF1AndPutsTheScreenBack) {
    const FinestraDialogo dialog;
    ScriviSchermo("sotto", 13, 1, Colore::Normale);
    TestoAutomatico = true;
    // F1 repeats the message and keeps waiting, the screen is recorded while the box is open, and
    // Down closes it and becomes the result.
    pc.script("key F1\nscreen\nkey Down");
    EXPECT_EQ(MostraMessaggio("Ecco", Voce::Messaggi, Attesa::Tasto), Tasto::Sotto);
    // The transcript has to be examined before said(), which clears it.
    EXPECT_THAT(pc.transcript(), testing::Contains(HasSubstr("│ Ecco │")));
    EXPECT_EQ(said(), "Ecco.|Ecco.");
    EXPECT_EQ(pc.screenRow(13), "sotto");
    EXPECT_TRUE(TestoAutomatico);
    // The message was spoken with Voce::Messaggi, so the voice in use before must have been put
    // back.
    EXPECT_EQ(VoceCorrente(), Voce::Normale);

    pc.script("key F1");
    // With this way of waiting F1 is an answer like any other: it is returned at once and the box
    // stays on the screen.
    EXPECT_EQ(MostraMessaggio("Ecco", Voce::Corrente, Attesa::TastoSenzaChiudere), Tasto::F1);
    EXPECT_THAT(pc.screenText(), HasSubstr("│ Ecco │"));
}

TEST_F(Message, UnspokenStaysForItsReadingTimeOrUntilAKey) {
    const auto secondsOf = [](auto show) {
        const double start = Secondi();
        show();
        return Secondi() - start;
    };
    const auto message = [] { MostraMessaggio(Ripeti('x', 100)); };
    LivelloParlato = Parlato::Spento;
    // Five seconds before midnight, so the time on show runs into the next day. A difference of
    // plain times of day would turn negative here and the wait would not end as expected.
    machine::clock::set({2025, 3, 1, 23, 59, 55});
    EXPECT_NEAR(secondsOf(message), 15.84, 0.1);

    pc.script("wait 2\nnow Esc");
    EXPECT_NEAR(secondsOf(message), 2, 0.1);
    // Esc is used up by closing the message, while the Enter tried next closes it too but is left
    // for whoever reads the keyboard afterwards.
    EXPECT_FALSE(LeggiTasto());
    pc.script("wait 2\nnow Enter");
    EXPECT_NEAR(secondsOf(message), 2, 0.1);
    EXPECT_TRUE(LeggiTasto());

    // Opening and closing are separate calls. The ten seconds in between count towards the reading
    // time, so closing waits only for the remaining 15.84 - 10 = 5.84.
    MostraMessaggio(Ripeti('x', 100), Voce::Corrente, Attesa::SoloApertura);
    Pausa(10);
    EXPECT_NEAR(secondsOf([] { MostraMessaggio("", Voce::Corrente, Attesa::SoloChiusura); }), 5.84, 0.1);
    VelocitaVoce = 20;
    EXPECT_NEAR(secondsOf(message), 0.5, 0.1);
}

}  // namespace
