/*
 * Checks how the program turns data into speakable Italian: numbers, ordinals, dates, marked text
 * and character names, and then the sentence tools for search, bounds and case. The ≡ mark is what
 * asks PreparaTesto to treat the word after it specially. The tests built on the fixture depend on
 * global modes and on the character table in CARAT.DAT, while the plain ones pass everything as
 * arguments.
 */
#include "dialogs/FORMATO.h"
#include "dialogs/SUBFILE.h"
#include "speech/FRASI.h"
#include "speech/NUMLETT.h"
#include "tests/speech/speech_fixture.h"

using Words = SpeechTest;

TEST(Numbers, InWords) {
    // Tens before a vowel lose theirs (trentotto), and cento does so before ottanta but not before
    // otto or undici. Zeros that open the decimals are said one by one, so 3.05 ends in
    // "zerocinque". Tiny errors of the double must not be heard: 1e10 + 0.1 ends in "virgola uno".
    // 999999999999.9999 is refused like 1e12, though it lies just below it.
    const std::pair<double, const char*> cases[] = {{0, "zero"},
                                                    {21, "ventuno"},
                                                    {38, "trentotto"},
                                                    {108, "centootto"},
                                                    {111, "centoundici"},
                                                    {180, "centottanta"},
                                                    {881, "ottocentottantuno"},
                                                    {1000, "mille"},
                                                    {21000, "ventunomila"},
                                                    {1001001, "unmilionemilleuno"},
                                                    {2e9, "duemiliardi"},
                                                    {3.05, "tre virgola zerocinque"},
                                                    {-2.5, "meno due virgola cinque"},
                                                    {-0.25, "meno zero virgola venticinque"},
                                                    {0.99999999999, "uno"},
                                                    {1e-7, "zero virgola zerozerozerozerozerozerouno"},
                                                    {1e10 + 0.1, "diecimiliardi virgola uno"},
                                                    {1e12, "Numero fuori campo"},
                                                    {999999999999.9999, "Numero fuori campo"},
                                                    {-1e300, "Numero fuori campo"}};
    for (const auto& [value, words] : cases) EXPECT_EQ(NumeroInLettere(value), words) << value;
}

TEST(Numbers, Ordinals) {
    using enum FormaOrdinale;
    // The article follows the sound of the ordinal, so 8 and 11 take l'. Numbers ending in tre or
    // sei keep their last vowel: ventitreésima, ventiseiésimo.
    const std::tuple<int, FormaOrdinale, const char*> cases[] = {
        {1, Femminile, "prìma"},
        {8, MaschileConArticolo, "l'ottàvo"},
        {10, MaschileConArticolo, "il décimo"},
        {11, Maschile, "undicésimo"},
        {11, FemminileConArticolo, "l'undicésima"},
        {23, FemminileConArticolo, "la ventitreésima"},
        {26, Maschile, "ventiseiésimo"},
        {2000, Maschile, "duemillésimo"}};
    for (const auto& [number, form, words] : cases) EXPECT_EQ(OrdinaleInLettere(number, form), words);
}

TEST_F(Words, Dates) {
    EXPECT_EQ(DataInParole("01/05/1998"), "primo màggio 1998");
    EXPECT_EQ(DataInParole("991231", FormaAnno::SenzaSecoloCorrente), "31 dicèmbre 1999");
    // The same option that leaves 1999 whole cuts 2005 down to 5.
    EXPECT_EQ(DataInParole("20050302", FormaAnno::SenzaSecoloCorrente), "2 màrzo 5");
    // Without the option a two-digit year is put in the 1900s.
    EXPECT_EQ(DataInParole("02/03/05"), "2 màrzo 1905");
    // Day zero, a blank in place of a digit, a three-digit year and an empty text all give an
    // empty result, so the caller can tell that no date was read.
    for (const char* unreadable : {"00/05/1998", " 1/05/1998", "1/5/998", ""})
        EXPECT_EQ(DataInParole(unreadable), "") << unreadable;
}

TEST_F(Words, Marks) {
    // With this mode the digits 123456 are split in pairs, as 12;34;56.
    ModoLetturaNumeri = 2;
    // A mark works up to the end of its word or to a closing mark, which is itself dropped. In
    // "≡1.234,5≡" the comma is a decimal one, but in "≡1.200, poi" a blank follows it, so it stays
    // punctuation. In both numbers the thousands point goes. Of "≡----" just the first dash
    // becomes "meno".
    const std::pair<std::string, std::string> cases[] = {
        {"Oggi ≡12/05/1998 alle ≡10:30 circa", "Oggi 12 màggio 1998 alle 10, e 30 circa"},
        {"≡1.234,5≡ lire", "1234 virgola 5 lire"},
        {"≡-1:30≡!", "meno 1:30!"},
        {"tolto ≡1.200, poi", "tolto 1200, poi"},
        {"≡≡≡123456≡ e", "12;34;56 e"},
        {"un ≡File, due ≡BYTE≡", "un fàil, due bàit"},
        {"≡A..b≡ C", "a, punto, b C"},
        {"≡----", "meno ---"},
        {"≡****≡.", "asterìsco, per 4 volte."},
        {"in ≡≡C:\\A.TXT≡ ora", "in " + PreparaTesto(NomeFileParlato("C:\\A.TXT")) + " ora"}};
    for (const auto& [marked, words] : cases) {
        EXPECT_EQ(PreparaTesto(marked), words) << marked;
    }
    ParlaTesto("   ");
    ParlaTesto("≡ ");
    // Blank text, or a mark with nothing after it, must not reach the driver at all.
    EXPECT_THAT(pc.driverCalls(), IsEmpty());
}

TEST_F(Words, ShippedTablesNameEveryPrintableCharacterAndLetter) {
    // One record of 42 bytes for each code from 1 to 255. Code 0 has none, which is why its name
    // below is the numeric fallback.
    EXPECT_EQ(pc.readFile("C:\\NAVRO\\CARAT.DAT").size(), 255u * 42);
    for (int code = ' '; code <= 255; ++code) EXPECT_THAT(NomeCarattere(code), Not(HasSubstr("ASCII")));
    EXPECT_EQ(NomeCarattere(' ') + NomeCarattere('è') + NomeCarattere('■'), "spazioe accentàtaquadratìno");
    EXPECT_EQ(NomeCarattere(0), "Còdice ASCII 0");
    ImpostaModoCalcolo(true);
    EXPECT_EQ(NomeCarattere('-'), "Méno");

    OpzioniEcoLettere = EcoLettere::Esplicite;
    EXPECT_EQ(NomeLettera('v', false), "v, Varèse");
    EXPECT_EQ(NomeLettera('v', true), "v");
    OpzioniEcoLettere |= EcoLettere::Internazionale | EcoLettere::SoloParola;
    AnnunciaMaiuscole = EffettiSonori = true;
    // Four characters are typed but three things are said: the mark has no name of its own here.
    // The tone comes before the capital that it announces.
    for (const char typed : std::string("Z7≡!")) ParlaCarattere(typed, false);
    EXPECT_EQ(heard(), "tone 6000|Zùlu maiùscola,|7,|punto esclamatìvo");
}

TEST_F(Words, ADamagedTableIsSurvivedAndAMissingOneIsToldAloud) {
    // Skips the 32 records of codes 1 to 32, so the text falls in the record of '!', code 33, and
    // the table breaks off there. '?' is 63, past the end, and gets the fallback name. The marks
    // inside the damaged name must not set off another look-up.
    pc.writeFile("C:\\NAVRO\\CARAT.DAT", Spazi(42 * 32) + "  ≡!≡");
    EXPECT_EQ(PreparaTesto("≡!?"), "!, , Còdice ASCII 63");
    // Closed before the removal, so that the next look-up has to open the table again and finds it
    // gone.
    ChiudiTuttiFile();
    machine::files::remove("C:\\NAVRO\\CARAT.DAT");
    EXPECT_THROW(NomeCarattere('?'), support::ProgramEnded);
    EXPECT_THAT(pc.spoken(), HasSubstr("CARAT.DAT"));
    // The failed look-up must not leave an empty table behind.
    EXPECT_FALSE(pc.exists("C:\\NAVRO\\CARAT.DAT"));
}

TEST(Sentences, Search) {
    using namespace OpzioneRicerca;
    const std::string_view text = "Perché la,  Città\r\nè la città";
    const struct {
        const char* wanted;
        // The search begins after from, so a caller passes the last match to get the next: 13
        // leads to 25. A match must end within limit, which is why 28 loses the word that ends at
        // 29.
        int options, from, limit, found;
    } cases[] = {{"citta", 0, 0, 29, 13},
                 {"citta", 0, 13, 29, 25},
                 {"citta", 0, 13, 28, 0},
                 {"citta", ConMaiuscole, 0, 29, 25},
                 {"citta", ConAccenti, 0, 29, 0},
                 {"citta e", 0, 0, 29, 13},
                 {"la citta", SimboliSeparano, 0, 29, 8},
                 {"la citta", 0, 0, 29, 22},
                 {"perche e la", SpazioJolly, 0, 29, 1},
                 {"perche e", SpazioJolly | StessaRiga, 0, 29, 0},
                 {"\r\n", Letterale, 0, 29, 18},
                 {"", 0, 0, 29, 0},
                 {"la", 0, 22, 1, 8},
                 {"p", 0, 1, 1, 0}};
    // A limit of 1 turns the search backwards: from 22 it finds the "la" at 8 and passes over the
    // one at 22 itself.
    for (const auto& [wanted, options, from, limit, found] : cases)
        EXPECT_EQ(CercaTesto({text, wanted, options, from, limit, limit > 1}), found) << wanted << options;
}

TEST(Sentences, Bounds) {
    const std::string_view text = "Uno, due?!\r\nTre. Fine";
    // Bounds join without gaps: 1 to 10, 11 to 16, 17 to 21. The line end at 11 and 12 opens the
    // second sentence, yet position 12 still answers with the first. With commas as breaks,
    // position 7 gets the part that starts after the comma, at 5.
    const std::tuple<int, bool, Limiti> cases[] = {{1, false, {1, 10}},
                                                   {12, false, {1, 10}},
                                                   {7, true, {5, 10}},
                                                   {14, false, {11, 16}},
                                                   {19, false, {17, 21}}};
    for (const auto& [position, commas, bounds] : cases)
        EXPECT_EQ(LimitiFrase(text, {1, 21}, position, commas), bounds) << position;
}

TEST(Sentences, ChangesOfCase) {
    using enum Conversione;
    // Going up, a final accent turns into an apostrophe and one inside a word is dropped; going
    // down, the apostrophe becomes an accent again, except in the E' that opens a sentence. A
    // digit uses up the capital, so 3A gives 3a. Minuscole still raises the first letter after a
    // question mark, but not that of the whole text.
    const std::tuple<Conversione, const char*, const char*> cases[] = {
        {Maiuscole, "città perché pèsca ñê", "CITTA' PERCHE' PESCA ÑE"},
        {MinuscoleConIniziale, "PERCHE' L'ORA E' GIA'. (ÖL) 3A! E' UN PO'",
         "Perché l'ora è già. (Öl) 3a! E' un pò"},
        {Minuscole, "UNO? DUE. 3X", "uno? Due. 3x"},
        {ConPunti, "a.bc d", "a.b.c. d."},
        {SenzaPunti, "a.b.", "ab"}};
    for (const auto& [mode, text, result] : cases) EXPECT_EQ(ConvertiMaiuscole(mode, text), result);
}
