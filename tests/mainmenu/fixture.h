// A home at level 3 with an empty paths table, and the short words that the main menu's tests need.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "dialogs/FILESEQ.h"
#include "speech/TESTO.h"
#include "tests/support/session.h"

inline const std::string suite = "C:\\NAVRO\\", data = suite + "DATI\\";
inline const std::string pathsTable = data + "PERCORSI.DAT", configuration = data + "CONFIG.DAT";

inline std::string times(int count, const std::string& keys) {
    std::string all;
    while (count-- > 0) all += " " + keys;
    return all;
}

// Script lines: go to item n of a menu that hides none before it, and choose it.
inline std::string goTo(int n) {
    return "key PageUp" + times(n - 1, "Down") + "\n";
}
inline std::string choose(int n) {
    return goTo(n) + "key Enter\n";
}
inline std::string enterText(const std::string& text) {
    return "key Ctrl+Y\ntype " + text + "\nkey Enter\n";
}

inline bool ran(const support::Run& run, const std::string& program) {
    return std::ranges::count(run.programs(), program) > 0;
}

class MainMenuTest : public testing::Test {
protected:
    MainMenuTest() { session.writeFile(pathsTable, IntestazioneFileRighe()); }

    std::vector<std::string> linesOf(const std::string& file) {
        return RigheDelTesto(session.readFile(file));
    }
    int setting(int line) { return ValoreIntero(linesOf(configuration).at(line - 1)); }
    void setSetting(int line, const std::string& value) {
        auto lines = linesOf(configuration);
        lines.at(line - 1) = value;
        session.writeFile(configuration, TestoDelleRighe(lines));
    }
    void makeReadOnly(const std::string& file) {
        using std::filesystem::perms;
        std::filesystem::permissions(session.hostPath(file), perms::owner_read);
    }

    // The program ends the run at once, so that what it was handed stays in VARIAB.DAT.
    void stopAt(const std::string& program) {
        session.writeProgram(suite + "PROG\\" + program + ".EXE", "exit 0");
    }
    // "entry code|chain".
    std::string handedOver() {
        const auto lines = linesOf(data + "VARIAB.DAT");
        return lines.empty() ? "" : Rifila(lines[0]) + "|" + lines.at(2);
    }
    std::string handedText() { return linesOf(data + "VARIAB.DAT").at(3); }

    support::Session session;
};
