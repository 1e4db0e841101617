/*
 * Checks the helpers that read, write, move and test files, on the simulated disks of the shared
 * fixture. Each test writes its files directly, calls a helper and compares both the result and
 * the bytes left behind. Failures matter as much as successes here: a damaged configuration or a
 * full disk must leave the earlier state untouched.
 */
#include "speech/FILEDOS.h"
#include "tests/speech/speech_fixture.h"

using machine::OpenMode;
using Files = SpeechTest;

TEST_F(Files, TheConfigurationIsWrittenBackAsItWasRead) {
    const std::string text =
        " 6 \r\n 2 \r\n 3 \r\n 4 \r\n 2 \r\n 7 \r\n 18 \r\n 1 \r\n12:30\r\n 15 \r\n 40 \r\n"
        " 1 \r\n-2147483648 \r\n 1 \r\n";
    pc.writeFile(configFile, text);
    ASSERT_TRUE(LeggiConfigurazione());
    EXPECT_EQ(std::tuple(VelocitaVoce, VolumeVoce, ModoLetturaNumeri), std::tuple(3, 4, 18));
    // Emptying the file makes sure that the text compared below was really written again from the
    // variables.
    pc.writeFile(configFile, "");
    ASSERT_TRUE(SalvaConfigurazione());
    EXPECT_EQ(pc.readFile(configFile), text);

    pc.writeFile(configFile, "9\r\n1\r\n99\r\n-4\r\n0\r\n49\r\n1\r\n1\r\n\r\n1440\r\n");
    // Ten lines are enough to be accepted, and values out of range are brought back to a limit: a
    // rate of 99 becomes 20, a volume of -4 becomes 1, an interval of 1440 becomes 60.
    ASSERT_TRUE(LeggiConfigurazione());
    EXPECT_EQ(TipoSintetizzatore, Sintetizzatore::Nessuno);
    EXPECT_EQ(std::tuple(VelocitaVoce, VolumeVoce, ColonneSchermo, Ingrandimento),
              std::tuple(20, 1, 80, true));
    EXPECT_EQ(IntervalloSegnaleOrario, 60);
}

TEST_F(Files, ADamagedConfigurationChangesNothing) {
    for (const auto& text :
         {std::string(), std::string(" 2 \r\n 0 \r\n"), Sostituisci(Spazi(14), " ", "x\r\n")}) {
        pc.writeFile(configFile, text);
        EXPECT_FALSE(LeggiConfigurazione());
        // The second text breaks off after a level of 0. The level still being full shows that no
        // value is applied until the reading has succeeded.
        EXPECT_EQ(LivelloParlato, Parlato::Totale);
    }
}

TEST_F(Files, TestsByName) {
    pc.writeFile("C:\\A\\B.TXT", "12345");
    machine::files::setAttributes("C:\\A\\B.TXT", machine::attribute::hidden);
    // The pattern finds the file despite its lower case and the hidden attribute. The result is -2
    // when the name is a folder or does not exist, and -3 when the folder leading to it is
    // missing.
    for (const auto& [name, size] :
         {std::pair{"C:\\A\\b.*", 5}, {"C:\\A", -2}, {"C:\\A\\NO", -2}, {"C:\\NO\\B", -3}})
        EXPECT_EQ(DimensioneFile(name), size) << name;
    for (const char* folder : {"\\", "C:\\", "C:\\A\\"}) EXPECT_EQ(TipoPercorso(folder), Percorso::Cartella);
    EXPECT_EQ(TipoPercorso("C:\\A\\*.TXT"), Percorso::File);

    // Both missing folders are created in one call. A folder that exists already also counts as
    // success, a file of that name does not.
    EXPECT_EQ(CreaPercorso("C:\\A\\C\\D\\"), 1);
    EXPECT_EQ(TipoPercorso("C:\\A\\C\\D"), Percorso::Cartella);
    EXPECT_EQ(CreaPercorso("C:\\A\\C"), 1);
    EXPECT_EQ(CreaPercorso("C:\\A\\B.TXT"), ErroreDos::AccessoNegato);
    pc.insert('A', {.readOnly = true});
    EXPECT_EQ(CreaPercorso("A:\\NUOVA"), ErroreDos::Critico);
    EXPECT_TRUE(LeggiErroreCritico());
}

TEST_F(Files, Blocks) {
    pc.writeFile("F", "0123456789");
    // Positions count from 1, so 8 starts at the digit 7. A start of 0 loads everything whatever
    // the count, and -1 means up to the end. Past the end, only a request for a definite count
    // fails.
    const std::tuple<const char*, int, int, const char*, bool> cases[] = {
        {"F", 0, 2, "0123456789", true}, {"F", 8, -1, "789", true}, {"F", 9, 1 << 30, "89", true},
        {"F", 20, -1, "", true},         {"F", 20, 1, "", false},   {"NO", 1, -1, "", false}};
    for (const auto& [name, start, count, bytes, done] : cases) {
        EXPECT_EQ(CaricaBloccoFile(name, start, count), bytes);
        EXPECT_EQ(EsitoFile == Esito::Fatto, done) << start << ' ' << count;
    }
    auto file = *ApriHandleDos("F", OpenMode::read);
    // The handle counts from 0, unlike the blocks above.
    file.seek(4);
    EXPECT_EQ(INPUTx(file, 4), "4567");
    EXPECT_EQ(INPUTx(file, 4), "89");
}

TEST_F(Files, Shifts) {
    std::string big;
    for (int n = 0; n < 40'000; ++n) big += Cifre(n);
    const std::string letters = "abcdefghijklm";
    // The numbers are the first position, the shift and the count, where 0 means all the rest. In
    // the second case k, l and m move from 11 to 13 down to 1 to 3, and what would land before the
    // start is dropped.
    const std::tuple<std::string, int, int, int, std::string> cases[] = {
        {letters, 1, 4, 0, "abcd" + letters},
        {letters, 5, -10, 0, "klmdefghijklm"},
        {letters, 2, 3, 2, "abcdbcghijklm"},
        {letters, 12, 1, 9, "abcdefghijkllm"},
        {letters, 14, 3, 0, letters},
        {big, 3, 7, 0, Sinistra(big, 9) + Porzione(big, 3)},
        {big, 8, -7, 0, Porzione(big, 8) + Destra(big, 7)}};
    for (const auto& [before, from, shift, count, after] : cases) {
        pc.writeFile("F", before);
        auto file = *ApriHandleDos("F", OpenMode::readWrite);
        EXPECT_EQ(TraslaFile(file, from, shift, count), Esito::Fatto);
        // Comparing inside EXPECT_TRUE keeps a failure from printing the whole large text.
        EXPECT_TRUE(pc.readFile("F") == after) << from << ' ' << shift;
    }
}

TEST_F(Files, AFullDiskLeavesFilesAsTheyWere) {
    pc.insert('A', {.capacity = 65536});
    const std::string content = Ripeti('a', 30'000) + Ripeti('b', 30'000);
    pc.writeFile("A:\\F", content);
    auto file = *ApriHandleDos("A:\\F", OpenMode::readWrite);
    // The result would need 80,000 bytes on a disk of 65,536, and no byte may have moved when that
    // is found out.
    EXPECT_EQ(TraslaFile(file, 1, 20'000), Esito::NonScritto);
    EXPECT_TRUE(pc.readFile("A:\\F") == content);

    pc.writeFile("A:\\DATI\\CONFIG.DAT", "vecchia");
    // With the 60,000 bytes already there, this uses up the disk, so the new configuration finds
    // no room and the old one has to survive.
    pc.writeFile("A:\\PIENO", Spazi(10'000));
    CartellaProgrammi = "A:\\";
    EXPECT_FALSE(SalvaConfigurazione());
    EXPECT_EQ(pc.readFile("A:\\DATI\\CONFIG.DAT"), "vecchia");
}
