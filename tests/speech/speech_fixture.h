// A program that has just started on the new resident driver, with few words and no sound effects.
#pragma once

#include <gmock/gmock.h>

#include "dialogs/SUBNAVRO.h"
#include "speech/CONFIG.h"
#include "speech/ORARIO.h"
#include "speech/SINTESI.h"
#include "speech/SUBAUDIO.h"
#include "speech/TESTO.h"
#include "tests/support/test_machine.h"

using testing::Contains, testing::ElementsAre, testing::HasSubstr, testing::IsEmpty, testing::Not;

class SpeechTest : public testing::Test {
protected:
    static constexpr const char* configFile = "C:\\NAVRO\\DATI\\CONFIG.DAT";

    SpeechTest() {
        AvviaProgramma("PROVA");
        LivelloAssistenza = Assistenza::Minima;
        EffettiSonori = false;
        SalvaConfigurazione();
        pc.clearTranscript();
    }

    void use(Sintetizzatore device) {
        TipoSintetizzatore = device;
        LivelloParlato = Parlato::Totale;
        InizializzaSintesi();
    }

    // The texts and tones since the last call, joined by "|".
    std::string heard() {
        std::string all;
        for (const auto& line : pc.transcript()) {
            if (line.starts_with("say ")) all += "|" + line.substr(4);
            if (line.starts_with("tone ")) all += "|" + line;
        }
        pc.clearTranscript();
        return Porzione(all, 2);
    }

    // The characters of the keys that wait to be read.
    static std::string waitingKeys() {
        std::string keys;
        while (const auto key = LeggiTasto()) keys += key->character;
        return keys;
    }

    static int speak(std::string_view text) { return ParlaIntervallo({text, 1, Lunghezza(text)}); }

    support::TestMachine pc;
};
