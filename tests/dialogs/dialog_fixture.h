// A started program that speaks, for tests that drive menus, fields and questions by keys.
#pragma once

#include <gmock/gmock.h>

#include <map>

#include "dialogs/SHELL.h"
#include "dialogs/SUBNAVRO.h"
#include "speech/CONFIG.h"
#include "speech/TESTO.h"
#include "tests/support/test_machine.h"

class DialogTest : public testing::Test {
protected:
    DialogTest() {
        AvviaProgramma("NAVROMEN");
        setLevel(Assistenza::Media);
    }

    // Saved, because the return from another program reloads the settings.
    static void setLevel(int level) {
        LivelloAssistenza = level;
        SalvaConfigurazione();
    }

    // The program records what it is asked, by entry code, and gives that answer.
    void answer(const std::string& program, const std::string& text) {
        machine.provide(program, [this, text](const auto&) -> int {
            requests[ParametroNumerico] = ParametroTesto;
            ParametroTesto = text;
            TornaAlProgramma();
        });
    }

    // Starts a case afresh: what was said is forgotten. Script lines are separated by ";".
    void press(const std::string& script) {
        EXPECT_TRUE(machine.scriptFinished());
        machine.clearTranscript();
        machine.script(Sostituisci(script, ";", "\n"));
    }

    support::TestMachine machine;
    std::map<int, std::string> requests;
};
