// TACIRO and PORTE run while speech is failing to start, so they only print a line of advice.

#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/process.h"

namespace {

// The next dialog wipes the screen, and a Braille display or a screen reader must get the line first.
constexpr double readingSeconds = 15;

// Leads to the built-in voice in the list of synthesizers. Each group starts from an end of its menu, so that
// it needs neither sight nor speech.
constexpr char wayBack[] =
    "Per riavere la voce vai al menù principale (dalla configurazione: Esc, N, Esc, N) e premi: "
    "Pagina sotto, Sopra, Sopra, Invio; Pagina sotto, Sopra, Invio; Pagina sotto, Invio; "
    "Pagina sopra, Sotto, Sotto, Invio; S.";

}  // namespace

int main(int argc, char** argv) {
    using namespace machine;
    process::attach(argc, argv);
    if (process::name() == "PORTE") {
        console::writeLine("Il sintetizzatore è sulla porta COM2: indicarla nella configurazione.");
        return 0;
    }
    const std::string device = process::commandTail();
    console::writeLine("Il sintetizzatore " + (device.empty() ? "" : device + " ") + "non risponde. " +
                       wayBack);
    keyboard::waitFor(readingSeconds);
    return 0;
}
