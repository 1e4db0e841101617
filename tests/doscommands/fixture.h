// The DOS commands program, started through the launcher.
#pragma once

#include <gmock/gmock.h>

#include "dialogs/CODICI.h"
#include "dialogs/FILESEQ.h"
#include "speech/TESTO.h"
#include "tests/support/session.h"

class DosCommands : public testing::Test {
protected:
    // The script must take the user all the way out.
    support::Run run(int code, const std::string& script, const std::vector<std::string>& arguments = {}) {
        const std::string chain = code >= CodiceComandi::Ricerca ? "SWAP," : "NAVROMEN,";
        const auto result =
            session.enter({.program = "QUIRDA", .code = code, .chain = chain}, script, arguments);
        EXPECT_EQ(result.status, support::Run::userLeft) << result;
        return result;
    }

    static std::string enter(const std::string& text) { return "type " + text + "\nkey Enter\n"; }

    support::Session session;
};
