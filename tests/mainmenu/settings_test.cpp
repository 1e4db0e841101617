/*
 * The dialogs of the configuration menu, item 17, are worked by key and judged by what they leave
 * in CONFIG.DAT, in the synthesizer's files and in the DOS start-up files. A test usually puts a
 * value on a line with setSetting, runs a script and reads the line back with setting. Changes of
 * synthesizer may start the main menu again, so some tests also count the programs run. Runs in
 * one test build on each other's files, and their order is part of the check.
 */
#include "tests/mainmenu/fixture.h"

namespace {

using Settings = MainMenuTest;

// Line numbers in CONFIG.DAT, counted from 1 as setting and setSetting expect. Names without a
// value follow the one before, so speech is 2 and magnified is 12. The jumps pass over lines that
// are not used here, among them the clock's 9 and 10.
enum Line {
    type = 1,
    speech,
    rate,
    volume,
    level,
    echo,
    numbers,
    effects,
    columns = 11,
    magnified,
    arrows = 14
};

// Opens one dialog from the main menu; the keys that follow act inside it.
std::string dialog(int item) {
    return choose(17) + choose(item);
}

const std::string configSys = "C:\\CONFIG.SYS", autoexec = "C:\\AUTOEXEC.BAT";
const std::string typeFile = suite + "SINTVOCE.DAT", typeMenu = dialog(11) + "key PageDown Enter\n";

}  // namespace

TEST_F(Settings, DialogsChangeOnlyTheirOwnBits) {
    // Several dialogs share a line, each with its own bits. For echo, 49 is 32 + 16 + 1: dialog 1
    // adds 2 + 4 + 8 and gives 63, while dialog 3 takes 51 to 35 by clearing 16 alone. In numbers,
    // 0xD2 to 0xE2 changes the upper digit and 0xD2 to 0xD1 the lower one.
    const struct {
        int item;
        std::string keys;
        Line line;
        int before, after;
    } cases[] = {
        {1, "key Down Enter Down Enter Down Enter", echo, 49, 63},
        {1, "key Up Enter Enter Up Enter", echo, 63, 53},
        {1, "key Down Enter Down Esc", echo, 49, 51},
        {1, "key Down Esc", echo, 49, 49},
        {2, "type 2\nkey Enter\n" + choose(5) + "key Down Enter", numbers, 1, 0xD2},
        {2, "key Enter Down Enter Esc", numbers, 0xD2, 0xE2},
        {2, "type 3\nkey Enter Up Enter", numbers, 0xD2, 0x53},
        {2, "type 1\nkey Enter", numbers, 0xD2, 0xD1},
        {2, "type 2\nkey Enter Esc", numbers, 1, 2},
        {3, "key Down Enter", echo, 51, 35},
        {3, "key Enter", echo, 1, 17},
        {3, choose(4), echo, 49, 48},
        {3, "key Up Up Enter", echo, 0, 49},
        {4, "key Up Enter", level, 3, 2},
        {10, "key Down Enter", effects, 1, 0},
        {10, "key Enter", effects, 0, 0},
        {5, "key Down Enter", arrows, 0, 1},
        {5, "key Up Right", arrows, 1, 0},
    };
    for (const auto& [item, keys, line, before, after] : cases) {
        // The value is written before each run, so a case does not depend on the result of the one
        // before.
        setSetting(line, NumeroPerFile(before));
        const auto run = session.run(dialog(item) + keys);
        EXPECT_EQ(setting(line), after) << run;
        // Hearing the menu's title shows that the dialog came back to the configuration menu, also
        // when it was left with Esc.
        EXPECT_TRUE(run.said("Configuraziòne:")) << run;
        // The case for dialog 4 leaves level 2. Without this line the cases after it would start
        // at another level of assistance.
        setSetting(level, " 3 ");
    }
}

TEST_F(Settings, NewAlphabetIsUsedAtOnce) {
    // Alt+E is pressed before and after the change within one run, so Livòrno followed by Lima
    // shows that the new alphabet needs no restart.
    const auto run = session.run(choose(17) + "key Alt+E Enter Enter Down Enter Enter Alt+E");
    EXPECT_TRUE(run.saidInOrder({"Livòrno", "Configuraziòne:", "Lima"})) << run;
}

TEST_F(Settings, SettingThatCannotBeSavedIsAnnounced) {
    makeReadOnly(configuration);
    // Two ways of saving are tried on the read-only file: a plain setting, then a change made from
    // dialog 11. Each must announce its own failure, and the menu must still come back.
    const auto run = session.run(dialog(5) + "key Down Enter\n" + choose(11) + "key PageDown Enter Up Enter");
    EXPECT_TRUE(
        run.saidInOrder({"Non è stato possìbile", "Attèndere,", "Non è stato possìbile", "Configuraziòne:"}))
        << run;
}

TEST_F(Settings, ScreenIsMagnifiedAndPutBack) {
    // Counts the rows of the screen in the transcript that hold the given text; speech with the
    // same words is left out.
    const auto rows = [](const support::Run& run, std::string_view text) {
        return std::ranges::count_if(
            run.transcript, [&](auto& line) { return line.starts_with("screen") && Contiene(line, text); });
    };
    auto run = session.run(dialog(12) + choose(3) + "screen");
    EXPECT_EQ(std::pair(setting(columns), setting(magnified)), std::pair(80, 1));
    // Magnified letters are drawn with blocks over several rows, so many rows of blocks show that
    // the enlargement is really on the screen.
    EXPECT_GT(rows(run, "██"), 5) << run;

    run = session.run(dialog(12) + "key Up Enter\nscreen");
    EXPECT_EQ(std::pair(setting(columns), setting(magnified)), std::pair(40, 0));
    EXPECT_EQ(rows(run, "██"), 0) << run;
    // Once put back, the text must stand on one row as ordinary characters.
    EXPECT_EQ(rows(run, "Lettura caratteri"), 1) << run;
    for (const auto& line : run.transcript) {
        // A row may have the 7 characters of "screen " and then 40 columns, 47 in all. A longer
        // one would mean that the screen was still written 80 wide.
        EXPECT_TRUE(!line.starts_with("screen ") || line.size() <= 47) << run;
    }
}

TEST_F(Settings, RateThenNoSynthesizerAndBackWithOneKey) {
    // Twelve bytes make one waiting message, so each start asks about it; the n that opens both
    // scripts answers that question.
    session.writeFile(data + "MESSNEW.DAT", std::string(12, 'x'));
    // Of the two rates typed, 25 is refused and asked again, and 12 is taken. The later n declines
    // another change of rate, and choose(1) then picks no synthesizer.
    auto run = session.run("key n\n" + dialog(11) + "key Space PageDown Space Enter\n" + enterText("25") +
                           enterText("12") + "key n\n" + choose(1));
    EXPECT_TRUE(
        run.saidInOrder({"L'attuàle velocità è: 10.", "Erròre. La velocità può variàre", "Velocità: 12.",
                         "Vuòi cambiàre ancòra la velocità?", "Còntrol, F 12", "Attèndere,"}))
        << run;
    // Having no synthesizer is type 0 with speech still marked as on, which is different from
    // speech switched off.
    EXPECT_EQ(std::tuple(setting(type), setting(speech), setting(rate)), std::tuple(0, 1, 12));
    // The change of type starts the main menu a second time; no further start may follow.
    EXPECT_EQ(run.programs().size(), 2u) << run;
    EXPECT_FALSE(session.exists(typeFile) || session.exists(suite + "RIAUDIO.TMP"));

    run = session.run("key n Ctrl+F12");
    // Nothing can be heard before Ctrl+F12, so the question about the message is missing here. The
    // first words spoken are the item on which the menu stands, and type 2 is back.
    EXPECT_EQ(run.spoken(), "Configurazione.\n") << run;
    EXPECT_EQ(setting(type), 2);
}

TEST_F(Settings, WithSpeechOffVolumeAndTypeAreKeptForLater) {
    session.run(dialog(11) + "key Down Down Enter Up Enter");
    EXPECT_EQ(setting(speech), 0);
    // The volume is saved while speech is off, and the next check shows that it was not lost.
    session.run(dialog(11) + "key Down Enter\n" + enterText("7") + "key n");
    EXPECT_EQ(setting(volume), 7);
    session.run(typeMenu + "key Up Enter n");
    EXPECT_EQ(std::pair(setting(type), setting(speech)), std::pair(1, 0));
    // With speech off the chosen type is kept in SINTVOCE.DAT as well as in the configuration, and
    // speech stays off.
    EXPECT_EQ(session.readFile(typeFile), " 1 \r\n");

    // The configuration is deliberately set against SINTVOCE.DAT, 2 against 1. That Ctrl+F12
    // brings back type 1 shows that the value comes from the file.
    setSetting(type, " 2 ");
    EXPECT_TRUE(session.run("key Ctrl+F12").said("Configurazione"));
    EXPECT_EQ(std::pair(setting(type), setting(speech)), std::pair(1, 1));
    // Choosing the type already in use must not start the menu again, so a single program is
    // counted.
    EXPECT_EQ(session.run(typeMenu + "key Enter").programs().size(), 1u);
}

TEST_F(Settings, SerialSynthesizerOffersItsOwnPort) {
    setSetting(type, " 5 ");
    setSetting(speech, " 0 ");
    const auto run = session.run(dialog(11) + choose(4) + "key Down Enter Enter");
    // The chosen port goes on the third line; the two before it are written empty to keep its
    // place.
    EXPECT_EQ(session.readFile(suite + "PORTE.DAT"), "\r\n\r\n2:9600\r\n") << run;
}

TEST_F(Settings, AdvisedKeysBringTheVoiceBackFromAMuteSynthesizer) {
    // Turns the spoken advice into a script line, replacing the Italian key names and dropping the
    // punctuation. The test thus presses what the user is told to press, and fails if the advice
    // and the menus drift apart. If Esc is not in the text, find returns npos and everything is
    // erased, leaving no keys.
    const auto keysIn = [](std::string text) {
        const std::pair<std::string_view, std::string_view> names[] = {{"Pagina sotto", "PageDown"},
                                                                       {"Pagina sopra", "PageUp"},
                                                                       {"Sotto", "Down"},
                                                                       {"Sopra", "Up"},
                                                                       {"Invio", "Enter"},
                                                                       {") e premi:", ""},
                                                                       {",", ""},
                                                                       {";", ""},
                                                                       {".", ""}};
        text.erase(0, text.find("Esc"));
        for (const auto& [italian, name] : names) text = Sostituisci(text, italian, name);
        return "key " + text;
    };
    auto run = session.run(typeMenu + "key Ctrl+F1\n" + choose(5));
    EXPECT_TRUE(run.said("torna al menù principale")) << run;
    const auto advice =
        std::ranges::find_if(run.transcript, [](auto& line) { return Contiene(line, "non risponde"); });
    // ASSERT and not EXPECT, because the next line reads through the iterator.
    ASSERT_NE(advice, run.transcript.end()) << run;
    const std::string advisedKeys = keysIn(*advice);

    // The first two stay in the configuration, the others come back in the main menu.
    for (const int item : {5, 6, 4, 7, 8}) {
        // Each round begins again with a working synthesizer, type 2 with speech on. At level 1
        // the script has to open with s to confirm the level.
        setSetting(type, " 2 ");
        setSetting(speech, " 1 ");
        setSetting(level, " 1 ");
        // The script selects a synthesizer that gives no voice, then follows the advice as someone
        // who hears nothing would.
        run = session.run("key s\n" + typeMenu + choose(item) + advisedKeys);
        EXPECT_TRUE(run.saidInOrder({"Attèndere,", "17, Configurazione"})) << run;
        EXPECT_EQ(std::pair(setting(type), setting(speech)), std::pair(2, 1)) << run;
        EXPECT_EQ(session.readFile(typeFile), " 2 \r\n");
    }
}

TEST_F(Settings, DevicesAreSwitchedInBothStartUpFiles) {
    // Neither start-up file names a known device yet, so the dialog has nothing to list.
    EXPECT_TRUE(session.run(dialog(7)).said("Nessùn dispositìvo disponìbile"));
    // The lines differ on purpose in case, spaces and an existing REM. The last contains the word
    // MOUSE without loading a device and must stay untouched.
    const std::string config =
        "device=c:\\dos\\emm386.exe noems x=1\r\n device=mouse.sys \r\nREM   DEVICE=SJII.SYS\r\nSET X=MOUSE\r\n";
    session.writeFile(configSys, config);
    session.writeFile(autoexec, "@echo off\r\nlh Mouse.com\r\nrem doskey\r\n");
    session.writeFile(data + "EMMSCAN.DAT", "");
    // Each Space turns the device over, so two of them change nothing and the file must keep even
    // its odd spacing.
    auto run = session.run(dialog(7) + "key Space Space Enter");
    EXPECT_EQ(session.readFile(configSys), config);

    // A diskette in drive A would be used for the restart, so the dialog warns until it is
    // ejected; that is why the warning is expected twice.
    run = session.run(
        dialog(7) + "key Space Down Space Down Down Enter x Esc\neject A\nkey Enter Space Down Space Enter",
        {"--drive", "A=" + session.newFolder()});
    EXPECT_TRUE(run.saidInOrder({"màus", "Scànner", "Doskèy", "màus", "C'è un dischetto", "C'è un dischetto",
                                 "Configuraziòne:", "si riavvierà"}))
        << run;
    EXPECT_EQ(run.programs().size(), 2u) << run;
    // A device is switched off by putting rem before its line and on by taking it away, as with
    // SJII.SYS. The EMM386 line is kept under rem, with its replacement above it.
    EXPECT_EQ(session.readFile(configSys),
              "DEVICE=C:\\DOS\\EMM386.EXE 128 RAM\r\nrem device=c:\\dos\\emm386.exe noems x=1\r\n"
              "rem device=mouse.sys\r\nDEVICE=SJII.SYS\r\nSET X=MOUSE\r\n");
    // The mouse is switched off here too, as one device may be loaded from either file. The doskey
    // line was already under rem and does not get a second one.
    EXPECT_EQ(session.readFile(autoexec), "@echo off\r\nrem lh Mouse.com\r\nrem doskey\r\n");
}

TEST_F(Settings, StartUpFilesSurviveAFailedWrite) {
    session.writeFile(configSys, "DEVICE=MOUSE.SYS\r\n");
    session.writeFile(autoexec, "MOUSE\r\n");
    // One of the two files cannot be written. Both must then stay as they were, or the mouse would
    // be off in one and on in the other.
    makeReadOnly(autoexec);
    const auto run = session.run(dialog(7) + "key Space Enter");
    EXPECT_TRUE(run.saidInOrder({"Non è stato possìbile scrìvere", "Configuraziòne:"})) << run;
    EXPECT_EQ(session.readFile(configSys) + session.readFile(autoexec), "DEVICE=MOUSE.SYS\r\nMOUSE\r\n");

    session.remove(autoexec);
    session.run(dialog(7) + "key Space Enter");
    EXPECT_EQ(session.readFile(configSys), "rem DEVICE=MOUSE.SYS\r\n");
    // A missing AUTOEXEC.BAT is no failure: CONFIG.SYS is changed alone and the other file is not
    // created.
    EXPECT_FALSE(session.exists(autoexec));
}
