// The six programs in one sitting on a pseudo-terminal, in real time.

#include <gmock/gmock.h>

#include <chrono>
#include <thread>

#include "platform/keyboard.h"
#include "tests/support/session.h"
#include "tests/support/terminal_session.h"

namespace {

const std::string esc = "\x1B", up = "\x1B[A", down = "\x1B[B", pageDown = "\x1B[6~", ctrlK = "\x0B";
const std::string settingsFile = "C:\\NAVRO\\DATI\\CONFIG.DAT";

// A dialog may drop what was typed before it, so the next keys wait for the last thing that it says.
struct Step {
    std::string keys, answer;
};

const Step steps[] = {
    {"", "Agènda"},
    {"c", "Calcolatore"},
    {"\r", "Calcoli semplici"},
    {"\r", "prìmo nùmero"},
    {"12+", "secòndo nùmero"},
    {"30\r", "Risultàto: 42"},
    {"", "Registrazione"},
    {esc, "Calcoli semplici"},
    {ctrlK + "1", "Menù calcolatore"},
    {"", "Calcoli semplici"},
    {esc, "Calcolatore"},

    {up, "Gestione fàil"},
    {"\r", "Scèlta guidàta"},
    {up, "Comàndo DOS"},
    {"\r", "Comando DOS da eseguire"},
    {"md p\r", "run QUIRDA"},
    {"", "Comando DOS da eseguire"},
    {esc, "Scèlta guidàta"},
    {esc, "Gestione fàil"},

    {up, "Archìvio"},
    {"\r", "Scèlta guidàta"},
    {down, "Scèlta diretta"},
    {"\r", "nome dell'archivio"},
    {"p\\a\r", "Nome del prìmo càmpo"},
    {"nome\r", "Carattere"},
    {"\r", "Lunghezza del càmpo"},
    {"20\r", "Altro càmpo?"},
    {"n", "NOME:"},
    {"Niccolò\r", "Confermi e registri?"},
    {"s", "un'altra"},
    {"n", "Immissiòne dati"},
    {pageDown, "Ritorno al menù principale"},
    {up, "Nuovo archivio"},
    {up, "Operaziòni sul fàil"},
    {"\r", "Copiàre"},
    {"r", "Rinominàre"},
    {"\r", "Nuovo nome"},
    {"b.dbf\r", "run LUXTORRA"},
    {"", "un'altra"},
    {"n", "Consultaziòne"},
    {esc, "Salvare le modifiche"},
    {"s", "Archìvio"},

    {esc, "voler uscire"},
    {"s", "Fine programma"},
};

TEST(SuiteOnTerminal, EveryProgramIsVisitedAndTheTerminalIsLeftInOrder) {
    support::Session home;
    // Speech takes real time here, so its rate goes from 10 to the highest.
    std::string settings = home.readFile(settingsFile);
    home.writeFile(settingsFile, settings.replace(settings.find("10"), 2, "20"));
    support::TerminalSession terminal(NAVRO_LAUNCHER, home.home());
    for (const auto& [keys, answer] : steps) {
        // A question takes only an answer given after a pause, as a person who heard it gives one.
        if (keys == "s" || keys == "n")
            std::this_thread::sleep_for(std::chrono::duration<double>(machine::keyboard::pause));
        terminal.type(keys);
        ASSERT_TRUE(terminal.awaitNextInTranscript(answer)) << answer << '\n' << terminal.transcript();
    }
    EXPECT_EQ(terminal.awaitExit(), 0);
    EXPECT_TRUE(terminal.restored());
    EXPECT_THAT(terminal.output(), testing::HasSubstr("Calcoli semplici"));
    EXPECT_THAT(home.readFile("C:\\P\\B.DBF"), testing::HasSubstr(" Niccol\x95 "));
}

}  // namespace
