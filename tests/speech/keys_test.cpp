/*
 * Follows a keystroke from the simulated keyboard through InterpretaTasto to the code that a
 * dialog receives. On the way hot keys are carried out, the time and alarms are announced, and
 * macros are recorded or replayed; a key used up like this does not come back, and the call goes
 * on to the next one. Many scripts therefore end with an ordinary key, which gives the call
 * something to return. What was heard shows the effects that the returned code does not.
 */
#include "dialogs/SHELL.h"
#include "platform/clock.h"
#include "tests/speech/speech_fixture.h"

// Lets a failed comparison show the code and text of a key. It is found through the type of its
// argument, so it has to stay outside the unnamed namespace below.
void PrintTo(const TastoPremuto& key, std::ostream* out) {
    *out << key.codice << " \"" << key.testo << '"';
}

namespace {

namespace shift = machine::shift;

// Adds ways to feed keys: as a script of key names, or as raw events placed directly in the queue.
class Keys : public SpeechTest {
protected:
    // Returns the first key that is not used up on the way. Any others in the script stay for
    // later calls.
    TastoPremuto press(const std::string& keys, TastiComando hotKeys = TastiComando::Tutti) {
        pc.script("key " + keys);
        return InterpretaTasto(hotKeys);
    }

    static void typeAhead(const std::vector<TastoGrezzo>& events) {
        // The event put back last is the first to come out, so the list goes in from its end.
        for (auto event = events.rbegin(); event != events.rend(); ++event)
            machine::keyboard::putBack(*event);
    }
    static TastoGrezzo held(machine::ShiftState state) {
        return {.kind = TastoGrezzo::Kind::shiftChange, .shift = state};
    }
};

// Special keys have a base code plus 100 for Shift, 200 for Ctrl, 300 for Alt, 600 for Ctrl+Shift
// and 700 for Alt+Shift, so Ctrl+Shift+F9 is 609. Keys with a text have a negative code that tells
// the modifiers. Ctrl+M stays apart from Enter, and Ctrl+H from Backspace. Pressed alone, Ctrl
// gives the code of F1.
const std::pair<const char*, TastoPremuto> keyCodes[] = {{"Enter", {0}},
                                                         {"Shift+Enter", {100}},
                                                         {"Ctrl+Enter", {200}},
                                                         {"Alt+Enter", {300}},
                                                         {"Ctrl+Shift+Enter", {600}},
                                                         {"F1", {1}},
                                                         {"F12", {12}},
                                                         {"Shift+F10", {110}},
                                                         {"Shift+F11", {111}},
                                                         {"Ctrl+F12", {212}},
                                                         {"Alt+F11", {311}},
                                                         {"Ctrl+Shift+F9", {609}},
                                                         {"Alt+Shift+F2", {702}},
                                                         {"Esc", {15}},
                                                         {"Ctrl+Esc", {215}},
                                                         {"Alt+Esc", {315}},
                                                         {"Home", {20}},
                                                         {"Shift+Tab", {21}},
                                                         {"Left", {22}},
                                                         {"Up", {23}},
                                                         {"PageUp", {24}},
                                                         {"End", {30}},
                                                         {"Tab", {31}},
                                                         {"Right", {32}},
                                                         {"Down", {33}},
                                                         {"PageDown", {34}},
                                                         {"Insert", {40}},
                                                         {"Delete", {41}},
                                                         {"Backspace", {42}},
                                                         {"Shift+Delete", {141}},
                                                         {"Ctrl+Up", {223}},
                                                         {"Ctrl+Tab", {231}},
                                                         {"Ctrl+Backspace", {242}},
                                                         {"Ctrl+Shift+Left", {622}},
                                                         {"Ctrl+PrintScreen", {243}},
                                                         {"Alt+Delete", {341}},
                                                         {"Alt+Backspace", {342}},
                                                         {"Windows", {90}},
                                                         {"Alt+Windows", {390}},
                                                         {"a", {-1, "a"}},
                                                         {"α", {-1, "α"}},
                                                         {"Space", {-1, " "}},
                                                         {"Ctrl+A", {-2, "^A"}},
                                                         {"Ctrl+H", {-2, "^H"}},
                                                         {"Ctrl+J", {-2, "^J"}},
                                                         {"Ctrl+M", {-2, "^M"}},
                                                         {"Ctrl+U", {-2, "^U"}},
                                                         {"Ctrl+è", {-2, "^è"}},
                                                         {"Ctrl+2", {-2, "^2"}},
                                                         {"Ctrl+6", {-2, "^6"}},
                                                         {"Ctrl+*", {-2, "^*"}},
                                                         {"Alt+Q", {-3, "*Q"}},
                                                         {"Alt+ò", {-3, "*ò"}},
                                                         {"Alt+0", {-3, "*0"}},
                                                         {"Alt+/", {-3, "*/"}},
                                                         {"Ctrl+Alt+X", {-4, "X"}},
                                                         {"Ctrl+Alt+Shift+X", {-5, "X"}},
                                                         {"Ctrl+Shift+A", {-6, "^A"}},
                                                         {"Alt+Shift+C", {-7, "*C"}},
                                                         {"Ctrl", {1}},
                                                         {"Shift+Ctrl", {102}},
                                                         {"Alt", {-3, "*"}}};

TEST_F(Keys, EachPressGivesItsOneCode) {
    for (const auto& [name, key] : keyCodes) {
        EXPECT_EQ(press(name), key) << name;
        // One press may not leave a second key behind, such as the release of a modifier.
        EXPECT_FALSE(LeggiTasto()) << name;
    }
    pc.script("click 7 9");
    EXPECT_EQ(InterpretaTasto().codice, Tasto::MousePremuto);
    EXPECT_EQ(InterpretaTasto().codice, Tasto::MouseRilasciato);
    EXPECT_EQ(std::pair(RigaMouse, ColonnaMouse), std::pair(7, 9));
}

TEST_F(Keys, ARecordedKeystrokeReplaysAsTheSameKey) {
    for (const auto& [name, key] : keyCodes) {
        const std::string recorded = SequenzaDelTasto(key);
        if (key.codice != Tasto::Alt(Tasto::Esc)) {
            // A recorded macro ends each answer with the character 1, so a key containing it would
            // be cut in two. Alt+Esc is the one exception in the table.
            EXPECT_FALSE(Contiene(recorded, '\1') || Contiene(recorded, '\2')) << name;
        }
        RimettiTasto(TastoDaSequenza(recorded));
        // The way back through the keyboard queue must give the same key, not merely the same
        // bytes.
        EXPECT_EQ(InterpretaTasto(), key) << name;
    }
    // The length is given because the sequence contains a zero byte, at which the string would
    // otherwise end. In the next one that byte comes first, and the string would be empty.
    EXPECT_EQ(SequenzaDelTasto({Tasto::Invio}), std::string("\r\0", 2));
    EXPECT_EQ(SequenzaDelTasto({Tasto::Fine}), std::string("\0O", 2));
}

TEST_F(Keys, AKeyWithoutAMeaningIsNeverEnter) {
    RimettiTasto({.scanCode = 76});
    // The key without a meaning is skipped and the call waits for the next one.
    EXPECT_EQ(press("a").testo, "a");
    // Enter has the code 0, so an unknown key needs a value of its own; a zero here would confirm
    // a dialog.
    EXPECT_EQ(InterpretaTasto(TastoGrezzo{.scanCode = 76}).codice, Tasto::Nessuno);
}

TEST_F(Keys, ACompositionEndsWithTheReleaseEvenWhenTypedAhead) {
    const machine::ShiftState both = shift::ctrl | shift::alt;
    // Both brackets are typed while Ctrl and Alt are down and form one text. The @ uses the same
    // modifiers but comes after a full release, so it must start a new text even though all the
    // events are already queued.
    typeAhead({held(shift::ctrl),
               held(both),
               {.character = '[', .shift = both},
               {.character = ']', .shift = both},
               held(shift::ctrl),
               held(0),
               {.character = '@', .shift = both},
               held(0),
               {.character = 'a'}});
    EXPECT_EQ(InterpretaTasto(), (TastoPremuto{-4, "[]"}));
    EXPECT_EQ(InterpretaTasto(), (TastoPremuto{-4, "@"}));
    EXPECT_EQ(InterpretaTasto(), (TastoPremuto{-1, "a"}));
    EXPECT_EQ(heard(), "apèrta quadra|chiusa quadra|chiòcciola");
}

TEST_F(Keys, WhatIsPressedDuringSpeechIsNotLost) {
    pc.script("now CapsLock");
    ParlaTesto("una frase abbastanza lunga");
    // A lock key changes a state and is no reason to stop the voice.
    EXPECT_FALSE(ParlatoInterrotto());
    // Emptying the keyboard must not lose the announcement of the lock, which is heard with the
    // next key.
    SvuotaTastiera();
    press("ScrollLock ScrollLock a");
    EXPECT_EQ(heard(),
              "una frase abbastanza lunga|Blocco maiùscole attivàto|Lettùra complessa attivàta|"
              "Lettùra complessa disattivàta");

    pc.script("now Shift+Esc");
    ParlaTesto("una frase abbastanza lunga");
    // Hands back what was pressed while the voice was speaking, so that the next call can
    // interpret it.
    RestituisciTasti();
    EXPECT_EQ(InterpretaTasto().codice, Tasto::Esc);
    EXPECT_TRUE(AbbandonaMenu);
    // There was a single Shift+Esc, yet the second call answers Esc as well, which lets nested
    // menus close one after the other.
    EXPECT_EQ(InterpretaTasto().codice, Tasto::Esc);
}

TEST_F(Keys, MenuArrowsAndTheSpokenFunctionKeys) {
    ModoFrecceMenu = Frecce::Attive;
    // In this mode Left acts as Esc (15) and Right as Enter (0), while Alt gives the arrows their
    // ordinary codes 22 and 32.
    for (const auto& [name, code] :
         {std::pair{"Left", 15}, {"Right", 0}, {"Alt+Left", 22}, {"Alt+Right", 32}})
        EXPECT_EQ(press(name).codice, code);
    LivelloAssistenza = Assistenza::Massima;
    press("F2");
    press("F4");
    // F2 is announced, F4 is not.
    EXPECT_EQ(heard(), "Premùto F 2.");
}

TEST_F(Keys, HotKeysRunTheirProgram) {
    std::string request;
    for (const std::string program : {"SERVIZI", "NAVROMEN"}) {
        pc.provide(program, [&, program](const auto&) -> int {
            // The number is converted with a leading blank, which is why a request reads "SERVIZI
            // 162 FUORI" with no blank added before it.
            request = program + TestoNumero(ParametroNumerico) + " " + ParametroTesto;
            // Stands for the answer that the program leaves for its caller.
            ParametroTesto = "65";
            // Leaves the program from here. The lambda has no return statement and relies on this
            // call not coming back.
            TornaAlProgramma();
        });
    }
    // The inner context ends at once, and the requests must then name the outer one again.
    const ContestoTemporaneo outer("FUORI");
    { const ContestoTemporaneo inner("DENTRO"); }
    // Those that do not make the dialog repeat itself go on to the next key.
    const std::tuple<const char*, const char*, int> cases[] = {
        {"Shift+F1", "SERVIZI 162 FUORI", 1}, {"Ctrl+F1", "SERVIZI 161 FUORI", 1},
        {"Ctrl+F3", "SERVIZI 151 ", 1},       {"Ctrl+F4", "SERVIZI 13 ", 1},
        {"Ctrl+F7 Tab", "SERVIZI 15 ", 31},   {"Alt+F7 Tab", "SERVIZI 131 ", 31},
        {"Ctrl+F8 Tab", "SERVIZI 703 ", 31},  {"Ctrl+F11", "NAVROMEN 1000 PROVA", 1}};
    for (const auto& [keys, expected, code] : cases) {
        EXPECT_EQ(press(keys).codice, code) << keys;
        EXPECT_EQ(request, expected);
    }
    // The answer "65" comes back as a number, and 65 is the character A.
    EXPECT_EQ(ValoreServizi("x"), 'A');
    EXPECT_EQ(request, "SERVIZI 111 x");

    request.clear();
    // With hot keys switched off the code simply reaches the dialog, and nothing is said.
    EXPECT_EQ(press("Ctrl+F1", TastiComando::Nessuno).codice, 201);
    {
        const ComandoBloccato blocked(211);
        EXPECT_EQ(press("Ctrl+F11").codice, 211);
    }
    // A program cannot be started from within itself: the key is returned with its own code, and
    // the voice says that it is in use.
    ProgrammaCorrente = "SERVIZI";
    EXPECT_EQ(press("Ctrl+F1").codice, 201);
    EXPECT_EQ(request, "");
    EXPECT_EQ(heard(), "Già in uso.|Già in uso.");
}

TEST_F(Keys, HotKeysForSpeechAndSound) {
    // The rate key is excluded here and comes back as an ordinary code.
    EXPECT_EQ(press("Ctrl+F5", TastiComando::SenzaVelocita).codice, 205);
    press("Ctrl+F6 Ctrl+Shift+F5 Alt+F8 a");
    // This overload takes a key that is already decoded. It raises the volume from 9 to 10 and
    // still returns the code.
    EXPECT_EQ(InterpretaTasto(TastoPremuto{606}).codice, 606);
    EXPECT_EQ(heard(), "Velocità: 11.|Volùme: 9.|Ore: 14, e 30.|Volùme: 10.");
    press("Ctrl+F10 a");
    EXPECT_THAT(heard(), HasSubstr("|Effètti sonòri attivàti."));
    // The variable is changed in memory only, so finding it true after the reading proves that the
    // hot key saved it.
    EffettiSonori = false;
    LeggiConfigurazione();
    EXPECT_TRUE(EffettiSonori);

    EXPECT_EQ(press("Ctrl+F2 Esc").codice, Tasto::F1);
    EXPECT_THAT(heard(), HasSubstr("Guida sulla voce"));
}

TEST_F(Keys, AMacroIsRecordedAndReplayed) {
    EXPECT_EQ(press("Ctrl+Shift+F3").codice, 603);
    // Three presses switch the recording on, off and on again. Nothing was answered in between, so
    // no macro is stored yet.
    press("Ctrl+Shift+F4 Ctrl+Shift+F4 Ctrl+Shift+F4 a");
    EXPECT_TRUE(RegistraRisposte);
    // Two answers, each closed by the character 1, as a dialog would add them while recording.
    BufferRisposte = "uno\1due\1";
    press("Ctrl+Shift+F4 a");
    // Ending the recording moves the answers into the macro and leaves the buffer empty, ready for
    // the replay that fills it again.
    EXPECT_EQ(BufferRisposte, "");
    press("Ctrl+Shift+F3");
    EXPECT_EQ(BufferRisposte, "uno\1due\1");
    EXPECT_FALSE(RegistraRisposte);
    EXPECT_EQ(heard(),
              "Nessuna macro registrata.|Attivata registraziòne macro|Disattivata registraziòne marco|"
              "Attivata registraziòne macro|Macro registrata|Esecuziòne macro");
}

TEST_F(Keys, TheTimeSignalCrossesMidnight) {
    machine::clock::set({2025, 3, 1, 23, 58, 0});
    IntervalloSegnaleOrario = 60;
    CalcolaSegnaleOrario();
    // From 23:58:00 this leads to 1:00:30, past two full hours. The saved next signal is therefore
    // 2:00.
    pc.script("wait 3750");
    press("a");
    EXPECT_EQ(heard(), "Ore: 0, e 0.|Ore: una, e 0.");
    EXPECT_THAT(pc.readFile("C:\\NAVRO\\DATI\\VARIAB.DAT"), HasSubstr("02:00:00"));
}

// The time signal only speaks, and the key goes on to the dialog; the key that silences the alarm does
// nothing else.
TEST_F(Keys, AKeyThatInterruptsTheTimeArrivesOnceAndOneThatStopsTheAlarmNever) {
    for (const auto device : {Sintetizzatore::ResidenteNuovo, Sintetizzatore::ResidenteVecchio}) {
        use(device);
        for (const bool alarm : {false, true}) {
            // Either the alarm or the regular signal is set, never both, so the one announcement
            // expected has a known cause.
            OraAvviso = alarm ? "14:30" : "";
            IntervalloSegnaleOrario = alarm ? 0 : 15;
            ProssimoSegnaleOrario = "14:30:00";
            // Delete arrives while the time is being spoken, not before it.
            pc.script("until Ore:\nnow Delete");
            if (alarm) {
                EXPECT_EQ(press("a").testo, "a");
            } else {
                EXPECT_EQ(press("a").codice, Tasto::Cancellazione);
                EXPECT_EQ(InterpretaTasto().testo, "a");
            }
            EXPECT_EQ(pc.spoken(), "Ore: 14, e 30.\n");
            pc.clearTranscript();
        }
    }
}

TEST_F(Keys, KeysTypedAheadOutliveTheTimeSignal) {
    IntervalloSegnaleOrario = 15;
    ProssimoSegnaleOrario = "14:30:00";
    // The three keys come without any pause while the signal is due. They must keep their order,
    // and they must not cut the announcement short.
    pc.script("pace 0 abc");
    EXPECT_EQ(InterpretaTasto().testo, "a");
    EXPECT_EQ(InterpretaTasto().testo, "b");
    EXPECT_EQ(InterpretaTasto().testo, "c");
    EXPECT_EQ(pc.spoken(), "Ore: 14, e 30.\n");
}

TEST_F(Keys, AnAlarmThatNobodyHearsRingsFiveTimesAndWaits) {
    OraAvviso = "14:30:05";
    SalvaConfigurazione();
    pc.script("wait 600");
    // The a silences the alarm and is used up, so the first key returned is the b.
    EXPECT_EQ(press("a b").testo, "b");
    // Splitting at five announcements gives six pieces.
    EXPECT_EQ(Dividi(pc.spoken(), "Ore: 14").size(), 6u);
    EXPECT_THAT(pc.transcript(), Contains("tone 1665"));
    // The tone of the alarm sounded although the sound effects are off.
    EXPECT_FALSE(EffettiSonori);
    // The alarm was saved before it rang. Once it is over it has to leave the file too, or it
    // would return with the next reading.
    EXPECT_THAT(pc.readFile(configFile), Not(HasSubstr("14:30")));
}

TEST_F(Keys, ASettingThatCannotBeSavedIsAnnouncedAndCostsNoKey) {
    // Reading still works, but each attempt to save now fails.
    machine::files::setAttributes(configFile, machine::attribute::readOnly);
    for (const std::string hotKey : {"Ctrl+F6", "Ctrl+Shift+F5", "Ctrl+F10"}) {
        EXPECT_EQ(press(hotKey + " a").testo, "a");
        EXPECT_THAT(heard(), HasSubstr("Non è stato possìbile scrìvere")) << hotKey;
    }
    OraAvviso = "14:30";
    pc.script("until Ore:\nnow Delete");
    // Silencing the alarm also saves the configuration, so the same failure is announced, and the
    // a still arrives.
    EXPECT_EQ(press("a").testo, "a");
    EXPECT_THAT(heard(), HasSubstr("Non è stato possìbile scrìvere"));
}

TEST(KeyLists, Specifications) {
    // With true, a code such as 105 is split into the key 5 and the name of its modifier, while
    // 212 stays whole. A text that is not a number gives the code 0 and is kept behind a " 0".
    const std::pair<const char*, TastoPremuto> cases[] = {
        {"105", {5, "Maius"}}, {" 212", {212}},   {"%", {-1, "%"}},  {"^R", {-2, "^R"}},
        {"*A", {-3, "*A"}},    {"-2", {-2, "^"}}, {"-3", {-3, "*"}}, {"&H1", {0, " 0&H1"}}};
    for (const auto& [text, key] : cases) EXPECT_EQ(DecodificaTasto(text, true), key);
    EXPECT_EQ(DecodificaTasto("105", false).codice, 105);
}

}  // namespace
