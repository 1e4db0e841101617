// A started program on a test machine, with what the tests of the selection components keep asking of it.
#pragma once

#include <gmock/gmock.h>

#include "dialogs/FILESEQ.h"
#include "dialogs/SUBNAVRO.h"
#include "filemanager/NOMIFILE.h"
#include "filemanager/SUBSELF.h"
#include "speech/TESTO.h"
#include "tests/support/test_machine.h"

using testing::HasSubstr;
using testing::Not;
using Texts = std::vector<std::string>;

class Selection : public testing::Test {
protected:
    Selection() {
        AvviaProgramma("ZELDOMAR");
        LivelloAssistenza = Assistenza::Minima;
        pc.clearTranscript();
    }
    void TearDown() override { EXPECT_TRUE(pc.scriptFinished()) << pc.spoken(); }

    // What was said since the last call, on one line.
    std::string heard() {
        const std::string spoken = NormalizzaSpazi(Sostituisci(pc.spoken(), "\n", " "));
        pc.clearTranscript();
        return spoken;
    }
    void files(const Texts& paths) {
        for (const std::string& path : paths) pc.writeFile(path, "x");
    }
    void listProgram(const std::string& program, const std::string& folder) {
        ScriviFileRighe(CartellaProgrammi + "DATI\\PERCORSI.DAT",
                        {.righe = {AllineaSinistra(program, 11) + Parte::Dettagli + folder}});
    }
    void protectDiskette() { pc.insert('A', {.hostFolder = pc.hostFolder('A'), .readOnly = true}); }
    static std::string names(int list) {
        std::string joined;
        for (int n = 1; n <= ContaVoci(list); ++n) joined += (n > 1 ? " " : "") + NomeVoceElenco(list, n);
        return joined;
    }
    // Replaces what a field holds, and confirms it.
    static std::string entering(const std::string& text) {
        return "key Ctrl+Y\ntype " + text + "\nkey Enter\n";
    }

    support::TestMachine pc;
};
