/*
 * Runs the speech engine on a simulated machine, with resident drivers, a screen reader, a plain
 * echo and devices on a serial port. A test picks a device with use(), speaks, and compares what
 * comes back with what reached the driver, the screen or the port. The result of speak() is a
 * position in the text, one past its length when the text ran to its end and less when a key cut
 * it short. Settings such as the rate and the interruption mode are globals shared with the
 * engine, so steps within a test build on each other. The serial tests add a pseudo terminal as
 * COM1 and a stub that records advice to the user.
 */
#include <fcntl.h>
#include <unistd.h>

#include <thread>

#include "speech/VIDEO.h"
#include "speech/VOCI.h"
#include "tests/speech/speech_fixture.h"
#include "tests/support/pseudo_terminal.h"

namespace {

using namespace std::string_literals;
using Engine = SpeechTest;

// With 76 characters, an interruption near the start (a result below 12) cannot be confused with
// the full result of 77.
const std::string longText = "Una frase piuttosto lunga, che la voce impiega qualche secondo a dire tutta.";

// The s suffix keeps the three zero bytes. A plain literal would end at the first of them, and the
// body would follow the blanks directly.
std::string packet(const std::string& body) {
    return "packet " + Spazi(16) + "\0\0\0"s + body;
}

// The braces build a string of two bytes, the value 2 and the length; parentheses would give two
// copies of the length. "<* T ALL *>" has 11 characters, so its body begins with the bytes 2 and
// 11.
std::string commandPacket(const std::string& command) {
    return packet(std::string{2, static_cast<char>(command.size())} + command);
}

TEST_F(Engine, NewDriverStartsSpeaksAndStops) {
    InizializzaSintesi();
    EXPECT_THAT(pc.driverCalls(),
                ElementsAre("initialise", "open", "parameter 15 100", "parameter 13 -6", "parameter 10 5",
                            "parameter 11 107", "parameter 12 -3", "parameter 13 -6", "command 0"));
    // Nobody presses a key here, so the result is one past the last character: 76 + 1 = 77.
    EXPECT_EQ(speak(longText), Lunghezza(longText) + 1);
    EXPECT_FALSE(ParlatoInterrotto());

    pc.clearTranscript();
    pc.script("now x");
    // The two leading ≡ signs do not reach the driver, which receives the bare text and then the
    // stop. The key that interrupts is not used up and still waits for the program.
    EXPECT_LT(speak("≡≡" + longText), 12);
    EXPECT_THAT(pc.driverCalls(), ElementsAre("speak " + longText, "stop"));
    EXPECT_TRUE(ParlatoInterrotto());
    EXPECT_EQ(waitingKeys(), "x");

    // Also in the moment that the driver is given to start.
    pc.script("pace 50 y");
    const double start = Secondi();
    EXPECT_LT(speak(longText), 12);
    // The 50 in the script is milliseconds: the key arrives 0.05 seconds after the start, and
    // speech has to give up at that moment, not after a fixed wait for the driver.
    EXPECT_NEAR(Secondi() - start, 0.05, 0.01);
    EXPECT_EQ(waitingKeys(), "y");
}

TEST_F(Engine, EveryDeviceObeysTheInterruptionModes) {
    support::PseudoTerminal port;
    // The loop also reaches the serial devices, which need something connected to COM1.
    pc.connectPort("COM1", port.path());
    for (int device = 0; device <= 7; ++device) {
        SCOPED_TRACE(device);
        use(static_cast<Sintetizzatore>(device));
        const int end = Lunghezza(longText) + 1;

        pc.script("now a");
        EXPECT_LT(speak(longText), 12);
        EXPECT_TRUE(ParlatoInterrotto());
        EXPECT_EQ(waitingKeys(), "a");

        ModoInterruzione(Interruzione::Mai);
        // In this mode a key that is already waiting neither stops the text nor survives it: the
        // result is the full 77 and the queue is empty afterwards.
        machine::keyboard::putBack({.character = 'b'});
        EXPECT_EQ(speak(longText), end);
        EXPECT_EQ(waitingKeys(), "");

        ModoInterruzione(Interruzione::SoloEsc);
        pc.script("now c");
        EXPECT_EQ(speak(longText), end);
        // Called only to empty the queue. Whatever is left of the c would otherwise show up in the
        // check for Esc below.
        waitingKeys();
        pc.script("now Esc");
        EXPECT_LT(speak(longText), 12);
        EXPECT_TRUE(ParlatoInterrotto());
        // Octal 33 is 27, the character of Esc.
        EXPECT_EQ(waitingKeys(), "\33");
        // The next device starts with the check that an ordinary key interrupts, so the mode has
        // to be put back.
        ModoInterruzione(Interruzione::OgniTasto);
    }
}

TEST_F(Engine, TextsThatAreNotSpokenOrNotWaitedFor) {
    LivelloParlato = Parlato::Parziale;
    TestoAutomatico = true;
    // At the partial level automatic text is skipped, yet the result is 4 + 1 = 5, as if it had
    // been said. A caller therefore moves on in the same way.
    EXPECT_EQ(speak("muto"), 5);
    ParlaSempre("detto");
    RimettiTasto({.character = 'x'});
    // Even a text that is not spoken notices a waiting key: the result drops from 5 to 4, the
    // interruption is flagged and the key stays in the queue.
    EXPECT_EQ(speak("muto"), 4);
    EXPECT_TRUE(ParlatoInterrotto());
    EXPECT_EQ(waitingKeys(), "x");

    TestoAutomatico = false;
    AbbandonaMenu = true;
    ParlaTesto("muto");
    AbbandonaMenu = false;
    // Only the text of ParlaSempre was heard. The others were held back, first by the level and
    // then by AbbandonaMenu.
    EXPECT_EQ(heard(), "detto");

    StatoInterruzione = Interruzione::SenzaAttesa;
    const double start = Secondi();
    EXPECT_EQ(speak(longText), Lunghezza(longText) + 1);
    // The comparison is exact on purpose: without waiting, the clock may not advance at all,
    // although the result is that of a text spoken to its end.
    EXPECT_EQ(Secondi(), start);
}

TEST_F(Engine, AToneMarksTheCursor) {
    EffettiSonori = true;
    // Positions count from 1, so 7 is the d of "dopo". The text is cut there and the tone goes
    // between the halves.
    EXPECT_EQ(ParlaIntervallo({"prima dopo", 1, 10, 7, Tenuta::TonoAlCursore}), 7);
    // With the cursor on the first character there is nothing to say before it, and the text is
    // spoken whole without a tone.
    EXPECT_EQ(ParlaIntervallo({"prima dopo", 1, 10, 1, Tenuta::TonoAlCursore}), 1);
    EXPECT_EQ(heard(), "prima |tone 2000|dopo|prima dopo");
}

TEST_F(Engine, WithNoDeviceTheTextIsEchoedAndTimed) {
    use(Sintetizzatore::Nessuno);
    EXPECT_EQ(RigheSchermo, 24);
    const double start = Secondi();
    ParlaTesto("la città è ≡file");
    // The text on the screen has 15 characters, 12 of them not blanks, and the time expected is 12
    // / 21 of a second.
    EXPECT_NEAR(Secondi() - start, 12.0 / 21, 0.001);
    // The ≡ mark is not shown, and the marked word appears as it is pronounced.
    EXPECT_EQ(pc.screenRow(2), "la città è fail");

    VelocitaVoce = 20;
    pc.script("now x");
    EXPECT_EQ(speak("abc"), 2);
}

// Checks the exact bytes for the old driver, zero bytes included, and the order of the packets
// around each text.
TEST_F(Engine, OldDriverPackets) {
    use(Sintetizzatore::ResidenteVecchio);
    const auto all = commandPacket("<* T ALL *>"), off = commandPacket("<* T OFF *>");
    EXPECT_THAT(pc.driverCalls(),
                ElementsAre(all, commandPacket("<* B OFF *>"), commandPacket("<* E GM-4 *>"),
                            commandPacket("<* E AM-3 VM23 AP4 AA1 *>")));
    pc.clearTranscript();
    // Texts of 15 and 20 letters travel in a packet of type 3 whose sixth byte is the length,
    // octal 17 and 24. The one of 16 goes as a command of type 2 with a dot in front.
    for (const int length : {15, 16, 20}) speak(Ripeti('a', length));
    ImpostaVoce(Voce::Messaggi);
    EXPECT_THAT(pc.driverCalls(),
                ElementsAre(packet("\3\0\0\0\0\17\0"s), all, commandPacket("." + Ripeti('a', 16)), off, all,
                            packet("\3\0\0\0\0\24\0"s), off, commandPacket("<* E AM+8 VM47 AP6 AA1 *>")));
}

TEST_F(Engine, AScreenReaderGetsTheTextOnTheLastRow) {
    use(Sintetizzatore::LettoreSchermo);
    // The X in the first row would move or vanish if the output scrolled the screen or wrote over
    // it.
    machine::video::screen().put(1, 1, {'X'});
    speak(longText + longText + "\r\nfine");
    Pausa(1);
    EXPECT_THAT(pc.transcript(), Contains(HasSubstr("print Una frase")));
    EXPECT_THAT(pc.transcript(), Contains("print fine"));
    // After the pause the text is gone again: the X is followed by nothing but the ends of the 25
    // rows.
    EXPECT_EQ(pc.screenText(), "X" + Ripeti('\n', 25));
}

TEST_F(Engine, RateAndVolumeSignalTheirLimitsAndAreSaved) {
    EffettiSonori = true;
    const std::string confirmation = "tone 555|tone 1110|tone 1665|";
    // Starting from 2, one step down reaches the lower limit of both settings.
    VelocitaVoce = VolumeVoce = 2;
    ImpostaVoce(Voce::Evidenza);
    CambiaVelocita(-1);
    EXPECT_THAT(pc.driverCalls(), Contains("parameter 11 37"));
    // Reading what was heard also empties it, so the check of the volume below sees only what came
    // after this one.
    EXPECT_THAT(heard(), testing::AllOf(HasSubstr("|Velocità: 1"), Not(HasSubstr(confirmation))));
    CambiaVolume(-1);
    EXPECT_THAT(pc.driverCalls(), Contains("parameter 13 -28"));
    EXPECT_EQ(heard(), confirmation + "Volùme: 1.");
    // The first four lines hold the device, the level of speech, the rate and the volume, and both
    // changes have already been saved.
    EXPECT_THAT(pc.readFile(configFile), testing::StartsWith(" 2 \r\n 1 \r\n 1 \r\n 1 \r\n"));
    { const VoceTemporanea other{Voce::Valori}; }
    // The temporary voice ended with its block, and that must bring back the one chosen before,
    // with its echo colour.
    EXPECT_EQ(VoceCorrente(), Voce::Evidenza);
    EXPECT_EQ(ColoreEco, 14);

    TipoSintetizzatore = Sintetizzatore::Apollo;
    CambiaVolume(1);
    // On this device a step of the volume has no effect, and the value stays at 1.
    EXPECT_EQ(VolumeVoce, 1);
}

// Gives each test a fresh terminal as COM1. The members are built before the constructor body
// runs, so the path of the port is already valid there.
class Serial : public SpeechTest {
protected:
    Serial() {
        pc.connectPort("COM1", port.path());
        // Each word is followed by a semicolon and each run by an exclamation mark: "Difon;2;!" is
        // one run with two words. The exit code is read when the program runs, so a test can still
        // set it.
        pc.provide("TACIRO", [this](const auto& words) {
            for (const auto& word : words) advice += word + ";";
            advice += "!";
            return adviceExitCode;
        });
    }

    // The bytes that have reached the device since the last call.
    std::string sent() {
        // A marker written behind the device's own bytes shows where they end, so nothing depends
        // on a fixed delay. O_NOCTTY keeps the terminal from becoming the controlling one of the
        // test process.
        const int line = open(port.path().c_str(), O_WRONLY | O_NOCTTY);
        EXPECT_EQ(write(line, "<fine>", 6), 6);
        close(line);
        EXPECT_TRUE(port.awaitOutput("<fine>"));
        const std::string bytes = port.output().substr(taken_);
        // The marker counts as taken but is not returned: "AB<fine>" moves the offset by 8 and
        // yields "AB".
        taken_ += bytes.size();
        return bytes.substr(0, bytes.size() - 6);
    }

    support::PseudoTerminal port;
    std::string advice;
    int adviceExitCode = 0;

private:
    std::size_t taken_ = 0;
};

TEST_F(Serial, EachDeviceByteForByte) {
    using enum Sintetizzatore;
    const struct {
        Sintetizzatore device;
        const char *start, *text;
        double seconds;
        const char* stopped;
    } cases[] = {
        {Difon, "░2░\r\n░=---->░\r\n", "a b 12 012\n\r\n", 12 / 21.0 + 0.96, "x\x1A\n\r\n\n\r\n"},
        {Audiobraille, "<* E GM-4 *>\r\n<* E AM-3 VM23 AP4 AA1 *>\r\n", "a b 12 012\n\r\n", 12 / 21.0 + 0.96,
         "xyz\n\r\n\x18\n\r\n"},
        {Apollo, "@S0@P0\r\n@$0@W5@V1\r\n", "a b dodici 012\n\r\n", (6 + 12) / 13.2, "xyz\n\r\n\x18\n\r\n"},
        {Seriale, "", "a b 12 012\n\r\n", 12 / 21.0, "xyz\n\r\n"}};
    for (const auto& [device, start, text, seconds, stopped] : cases) {
        use(device);
        EXPECT_EQ(sent(), start);
        const double before = Secondi();
        // The line break and the double blank each reach the device as one blank, but the result
        // still counts the 12 characters of the original, plus one.
        EXPECT_EQ(speak("a  b\r\n12 012"), 13);
        EXPECT_NEAR(Secondi() - before, seconds, 0.001);
        EXPECT_EQ(sent(), text);
        RimettiTasto({.character = 'k'});
        // With a key waiting, Difon has received only the x before its stop code, while the others
        // already have the whole text.
        EXPECT_EQ(speak("xyz"), device == Difon ? 2 : 1);
        EXPECT_EQ(sent(), stopped);
        EXPECT_EQ(waitingKeys(), "k");
    }
}

TEST_F(Serial, VoicesCarryTheRate) {
    using enum Sintetizzatore;
    const std::tuple<Sintetizzatore, int, Voce, const char*> cases[] = {
        {Difon, 9, Voce::Valori, "░=>>░\r\n"},
        {Difon, 6, Voce::Messaggi, "░=><<<░\r\n"},
        {Difon, 9, Voce::Evidenza, "░░\r\n"},
        {Apollo, 20, Voce::Messaggi, "@$2@V3@W9\r\n"},
        {Apollo, 7, Voce::Evidenza, "@$0@V2@W3\r\n"},
        {Apollo, 14, Voce::Etichette, "@$0@W6@V6\r\n"},
        {Audiobraille, 1, Voce::Valori, "<* E AM0 VM-90 AP6 AA6 VP6 *>\r\n"},
        {Audiobraille, 1, Voce::Messaggi, "<* E AM+8 VM-3 AP6 AA1 *>\r\n"}};
    for (const auto& [device, rate, voice, command] : cases) {
        use(device);
        // Drops the start-up bytes, so that only the command of the voice is compared.
        sent();
        VelocitaVoce = rate;
        ImpostaVoce(voice);
        EXPECT_EQ(sent(), command);
    }
}

TEST_F(Serial, WithoutItsDriverSpeechLooksForADifonAndThenAScreenReader) {
    pc.loadDriver(support::Driver::none);
    InizializzaSintesi();
    EXPECT_EQ(sent(), "AT&FE1\r\n░2░\r\n░=---->░\r\n");

    // Plays a modem that echoes the probe and answers ok, so the port must not be taken for a
    // Difon. The thread is joined at the end of the test body, while the port still exists.
    std::jthread modem([&] {
        if (port.awaitOutput("AT&FE1\r\n")) port.type("AT&FE1\r\r\nok\r\n");
    });
    use(Sintetizzatore::ResidenteVecchio);
    EXPECT_FALSE(PortaSintesiAperta());
    EXPECT_THAT(pc.readFile(configFile), testing::StartsWith(" 3 \r\n 1 "));
    EXPECT_EQ(advice, "");
}

TEST_F(Serial, ADeviceFoundOnTheSecondPortStartsThePortSetUp) {
    pc.writeFile("C:\\NAVRO\\PORTE.DAT", "\r\n\r\n\r\n\r\n\r\n3\r\n");
    pc.connectPort("COM2", port.path());
    std::vector<bool> openDuringSetUp;
    pc.provide("PORTE", [&](const auto&) {
        openDuringSetUp.push_back(PortaSintesiAperta());
        return 0;
    });
    use(Sintetizzatore::Apollo);
    // Exactly one run is expected, with the port closed by then so that the set-up program can use
    // it.
    EXPECT_THAT(openDuringSetUp, ElementsAre(false));
    EXPECT_THAT(sent(), testing::StartsWith("@S0@P0"));
}

TEST_F(Serial, APortThatRefusesEveryWriteSwitchesSpeechOffOnce) {
    // This system device can be opened, but each write to it fails for lack of space.
    pc.connectPort("COM1", "/dev/full");
    for (int device = 4; device <= 7; ++device) {
        use(static_cast<Sintetizzatore>(device));
        EXPECT_EQ(speak("prova"), 6);
        EXPECT_EQ(LivelloParlato, Parlato::Spento);
        EXPECT_FALSE(PortaSintesiAperta());
    }
    // One run of the advice for each device, although both the start and the text had a chance to
    // fail.
    EXPECT_EQ(advice, "Difon;2;!Audiobraille;!Apollo;!seriale;!");
    EXPECT_THAT(pc.readFile(configFile), testing::StartsWith(" 7 \r\n 0 "));
}

TEST_F(Serial, AfterAWriteErrorTheWholeTextIsSpokenAgain) {
    pc.connectPort("COM1", "/dev/full");
    use(Sintetizzatore::Seriale);
    // The device sends nothing when it starts, so the first write is that of the text. It fails on
    // the old connection, and opening the port again reaches the working terminal.
    pc.connectPort("COM1", port.path());
    speak("prova");
    EXPECT_EQ(sent(), "prova\n\r\n");
    EXPECT_EQ(advice, "");
}

TEST_F(Serial, ADriverThatFailedToLoadMayEndTheProgram) {
    pc.loadDriver(support::Driver::none);
    pc.writeFile("C:\\NAVRO\\ERRMSG.TMP", "guasto");
    adviceExitCode = 1;
    // The exit code 1 of the advice program ends everything, but the saved device and level stay
    // as they were.
    EXPECT_THROW(InizializzaSintesi(), support::ProgramEnded);
    EXPECT_EQ(advice, "!");
    EXPECT_THAT(pc.readFile(configFile), testing::StartsWith(" 2 \r\n 1 "));
}

}  // namespace
