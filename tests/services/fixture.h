// A program of the suite, started on a machine of its own.
#pragma once

#include <gmock/gmock.h>

#include "dialogs/SUBNAVRO.h"
#include "speech/CONFIG.h"
#include "speech/TESTO.h"
#include "tests/support/test_machine.h"

class StartedProgram : public testing::Test {
protected:
    StartedProgram() {
        AvviaProgramma("ZELDOMAR");
        LivelloAssistenza = Assistenza::Minima;
        SalvaConfigurazione();
        pc.clearTranscript();
    }

    // What was said since the last call, the texts joined by "|".
    std::string said() {
        std::string texts;
        for (const auto& line : Dividi(pc.spoken(), "\n")) {
            if (!Rifila(line).empty()) texts += (texts.empty() ? "" : "|") + NormalizzaSpazi(line);
        }
        pc.clearTranscript();
        return texts;
    }

    support::TestMachine pc;
};

inline const std::string handOverFile = "C:\\NAVRO\\DATI\\VARIAB.DAT";
inline const std::string configurationFile = "C:\\NAVRO\\DATI\\CONFIG.DAT";
