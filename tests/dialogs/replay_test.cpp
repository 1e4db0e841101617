// Recorded answers across the three dialogs, and keys at random.

#include <random>

#include "dialogs/DOMANDA.h"
#include "dialogs/MENU.h"
#include "dialogs/SUBCAMPO.h"
#include "tests/dialogs/dialog_fixture.h"

using namespace std::string_literals;

namespace {

using ReplayTest = DialogTest;

const TastiLocali localKeys{{"5: cinque", "+: somma", "^A: annulla", "212: dodici"}};

// Runs one dialog of each kind, and tells how each ended.
std::string allDialogs() {
    // The settings are the same on each call, so a replay meets the same dialogs in the same order
    // as the recording. The text returned has the four codes, then the choice, the status, the
    // field's value and the letter of the answer.
    Menu menu{.voci = {"uno", "due", "tre"}, .tastiLocali = localKeys};
    Menu selection{.voci = menu.voci, .modo = ModoMenu::Selezione, .tastiLocali = localKeys};
    Campo field{.definizione = "  9  Nome", .tastiLocali = localKeys};
    Domanda question{.testo = "Vuoi", .conEsc = true, .tastiLocali = localKeys};
    // The dialogs run in separate statements because each takes the next keys, or the next
    // recorded answer; within one long sum the order of the calls would not be fixed.
    std::string results = Cifre(ScegliVoceMenu(menu));
    results += "," + Cifre(ScegliVoceMenu(selection));
    results += "," + Cifre(ImmettiCampo(field));
    results += "," + Cifre(FaiDomanda(question));
    return results + "/" + Cifre(menu.scelta) + selection.stato + field.valore +
           static_cast<char>(question.risposta);
}

TEST_F(ReplayTest, WhatWasRecordedGivesTheSameResultsWithoutKeys) {
    // In the queue "|" ends an answer and "~" comes before the key that ended the dialog, when
    // that was not Enter. The first script chooses item 2, marks items 1 and 3 (Up wraps from 1),
    // types "ab" and answers n: the queue is "2|s s|ab|N|", and the results are four zeros,
    // Enter's code, and "2s sabN".
    const std::tuple<const char*, std::string, const char*> cases[] = {
        {"Down Enter Space Up Space Enter a b Enter n", "2|s s|ab|N|", "0,0,0,0/2s sabN"},
        {"Up Shift+F5 Space Shift+F5 a Shift+F5 Shift+F5", "3~5|s  ~5|a~\0X|~5|"s, "5,5,5,5/3s  a "},
        {"Up Esc Space Esc a Esc Esc", "1~15|~15|a~\x1B\0|~15|"s, "15,15,15,15/1a "},
        {"Enter Enter a + s", "1|s  |a~+\0|S|"s, "0,0,-1,0/1s  aS"},
        // What the dialogs open on their own account is not recorded.
        {"Shift+F2 Enter Space Alt+s Enter a Ctrl+r 2 Enter Enter F2 s", "1~5|s  |aa|S|", "5,0,0,0/1s  aaS"},
    };
    for (const auto& [keys, queue, results] : cases) {
        RegistraRisposte = true;
        press("key "s + keys);
        EXPECT_EQ(allDialogs(), results) << keys;
        EXPECT_EQ(Sostituisci(Sostituisci(BufferRisposte, "\1", "|"), "\2", "~"), queue) << keys;
        RegistraRisposte = false;
        // No keys are scripted for this second run: the answers come from the queue, which must be
        // empty at the end.
        EXPECT_EQ(allDialogs(), results) << keys;
        EXPECT_EQ(BufferRisposte, "");
    }
}

TEST_F(ReplayTest, AnAnswerMeantForAnotherDialogEmptiesTheQueue) {
    // The menu has three items and the second is hidden, so "4", "2" and the texts that are no
    // number do not fit. The "S" queued behind them is dropped too, or it would answer some later
    // dialog, and the menu goes on with the keyboard.
    for (const char* answer : {"4", "2", "S", "", " s ", "ssss"}) {
        BufferRisposte = answer + "\1S\1"s;
        Menu menu{.voci = {"uno", "due", "tre"}, .stato = " a"};
        press("key Esc");
        EXPECT_EQ(ScegliVoceMenu(menu), Tasto::Esc) << answer;
        EXPECT_EQ(BufferRisposte, "");
    }
    // "T" is no answer to a question that offers only yes and no, and "Sandro" is not taken for a
    // yes because of its first letter.
    for (const char* answer : {"3", "T", "Sandro"}) {
        BufferRisposte = answer + "\1S\1"s;
        press("key n");
        EXPECT_FALSE(Conferma("Sovrascrivere")) << answer;
        EXPECT_EQ(BufferRisposte, "");
    }
}

TEST_F(ReplayTest, QueuedAnswersMayEndInAKeyOrLeaveTheDialogOpen) {
    // Each answer here ends with Enter, "\r\0", and the last one needs no "\1" after it. The
    // string is in two pieces because "\1" followed by the digit 2 would be read as the single
    // escape "\12".
    BufferRisposte = "12\2\r\0\1"s + "2\2\r\0"s;
    Campo field{.definizione = "  9N Numero"};
    EXPECT_EQ(ImmettiCampo(field), Tasto::Invio);
    EXPECT_EQ(field.valore, "12");
    EXPECT_EQ(ScegliTra("operazione", {"più", "meno"}), 2);

    // "34" has no end mark, so it fills the field and leaves it open with the cursor at the start,
    // where 5 replaces the 3. In the second queue a key follows that moves the cursor to the end,
    // and 5 is added there.
    for (const auto& [queue, value] : {std::pair{"34"s, "54"}, {"34\2\0O"s, "345"}}) {
        BufferRisposte = queue;
        field.cursore = 0;
        press("key 5 Enter");
        ImmettiCampo(field);
        EXPECT_EQ(field.valore, value);
    }
}

TEST_F(ReplayTest, TheMacroKeyRestartsTheOpenMenu) {
    // The macro holds an answer for two dialogs: 3 for the menu that was open when the key was
    // pressed, and S for the question after it.
    machine.writeFile("C:\\NAVRO\\DATI\\MACRO.DAT", "3\1S\1\r\n");
    press("key Ctrl+Shift+F3");
    EXPECT_EQ(ScegliTra("prova", {"uno", "due", "tre"}), 3);
    EXPECT_TRUE(Conferma("Vuoi"));
}

// Opens dialogs with random settings and feeds them random input, to find settings or keys that
// stop them from reading on or break a rule checked after each one.
class RandomKeys : public DialogTest {
protected:
    RandomKeys() {
        answer("SERVIZI", "");
        answer("CALCOLO", "1234.5678");
    }

    // Gives a number from 0 to limit - 1. The limit must be above 0, since it is used as a
    // divisor.
    int below(int limit) { return random_() % limit; }

    // Opens the dialog again and again, with other settings each time, until the keys run out.
    template <class Dialog>
    void batter(Dialog open) {
        // The four arrows are listed twice, so each of them comes up twice as often as another
        // key.
        const auto keys = Dividi(
            "Enter Esc Shift+Esc Tab Shift+Tab Space Backspace Insert Delete Home End PageUp PageDown Up Down Left "
            "Right Up Down Left Right F1 F2 F3 F4 F5 F6 F7 F8 F9 F10 Shift+F2 Shift+F3 Shift+F5 Alt+F2 Alt+F4 "
            "Ctrl+F2 Ctrl+Shift+F3 Ctrl+Shift+F4 Ctrl+Up Ctrl+Down Ctrl+Left Ctrl+Right Ctrl+Home Ctrl+End "
            "Ctrl+Backspace Ctrl+Delete Ctrl+a Ctrl+b Ctrl+f Ctrl+n Ctrl+o Ctrl+r Ctrl+s Ctrl+t Ctrl+x Ctrl+y "
            "Ctrl+z Alt+a Alt+c Alt+e Alt+n Alt+p Alt+s Ctrl+Alt+v a v s n t 0 1 2 9 + - * , . \\",
            " ");
        // One event in ten is a click. Half of the rows drawn fall within the first 5 and half of
        // the columns within the first 14, so that many clicks hit the dialog.
        for (int n = 0; n < 2500; ++n) {
            machine.script(below(10) ? "key " + keys[below(keys.size())]
                                     : "click " + Cifre(1 + below(below(2) ? 5 : 25)) + " " +
                                           Cifre(1 + below(below(2) ? 14 : 80)));
        }
        int opened = 0;
        // The loop is meant to end by the exception, thrown when a dialog asks for a key and the
        // script has none left. Reaching 5000 openings means that dialogs return without using up
        // the keys.
        try {
            for (; opened < 5000; ++opened) {
                // Shift+Esc may have set it in the dialog before, and a menu opened with it set
                // would return without reading a key.
                AbbandonaMenu = false;
                LivelloAssistenza = 1 + below(3);
                LivelloParlato = static_cast<Parlato>(below(3));
                ColonneSchermo = below(4) ? 80 : 40;
                open(TastiLocali{below(2) ? localKeys.voci : std::vector<std::string>{}, below(6) == 0});
            }
            FAIL() << "the dialog no longer reads keys";
        } catch (const support::ScriptEnded&) {
            EXPECT_GT(opened, 20);
        }
    }

private:
    // The fixed seed gives the same series of numbers on every run, so a failure can be repeated.
    std::mt19937 random_{2025};
};

TEST_F(RandomKeys, Menu) {
    batter([&](const TastiLocali& keys) {
        // The menu may be empty, its title may hold a zero byte and be far wider than the screen,
        // and the first choice runs from -5 to 44, often outside the list.
        Menu menu{.titolo = below(4) ? "prova" : Ripeti('t', below(2000)) + '\0' + Ripeti('u', below(2000)),
                  .scelta = below(50) - 5,
                  .fineLettura = below(4),
                  .modo = static_cast<ModoMenu>(below(6)),
                  .tipo = static_cast<TipoElenco>(below(14)),
                  .tastiLocali = keys};
        for (int n = below(40); n > 0; --n) {
            menu.voci.push_back(
                below(8) ? "voce ≡" + Ripeti('x', below(90)) + "\2dettagli\4" + Cifre(below(300)) : "");
            // One item in five adds no character, so the status may be shorter than the list and
            // its marks fall on earlier items.
            if (below(5)) menu.stato += "  sa"[below(4)];
        }
        ScegliVoceMenu(menu);
    });
}

TEST_F(RandomKeys, Field) {
    batter([&](const TastiLocali& keys) {
        const char* types[] = {"", "N", "NP", "X", "T", "O"};
        const int length = below(3) ? 1 + below(12) : 120;
        // The value starts within the length of the field, so the check after the dialog shows
        // whether typing or an inserted text went beyond it.
        Campo field{.definizione = DefinizioneCampo(length, types[below(6)], "Nome"),
                    .valore = Sinistra("è 1.5  ≡due\\tre " + Ripeti('a', 120), below(length + 1)),
                    .cursore = below(15),
                    .storico = below(2) ? "PROVA" : "",
                    .tastiLocali = keys,
                    .modulo = static_cast<ModoModulo>(below(3))};
        ImmettiCampo(field);
        EXPECT_LE(Lunghezza(field.valore), length);
    });
}

TEST_F(RandomKeys, Question) {
    batter([&](const TastiLocali& keys) {
        Domanda question{.testo = Ripeti('d', below(4) ? below(20) : 2000),
                         .conEsc = below(2) == 0,
                         .conTutti = below(2) == 0,
                         .risposta = Risposta::No,
                         .proposta = static_cast<Proposta>(below(3)),
                         .tastiLocali = keys};
        // A question left by another key may have no answer; only Enter promises one.
        if (FaiDomanda(question) != Tasto::Invio) return;
        EXPECT_NE(question.risposta, Risposta::Nessuna);
    });
}

}  // namespace
