// A menu of 30,000 items: how long it takes to open, and to move in it.

#include "dialogs/MENU.h"

#include "bench/figures.h"
#include "dialogs/COMUNE.h"
#include "dialogs/SUBNAVRO.h"
#include "speech/TESTO.h"
#include "tests/support/test_machine.h"

// The menu is driven by scripted keys, and the cost of opening it is measured first so that it can
// be subtracted from the other figures.
int main() {
    constexpr int items = 30000, rounds = 100;
    support::TestMachine machine;
    AvviaProgramma("NAVROMEN");
    LivelloAssistenza = Assistenza::Media;

    Menu menu{.titolo = "prova", .modo = ModoMenu::Selezione};
    for (int n = 0; n < items; ++n) {
        // The letters rise with n, from A for item 0 to Z for item 29999, and the padded numbers
        // keep the items sorted within a letter.
        menu.voci.push_back(static_cast<char>('A' + n * 26 / items) + AllineaDestra(Cifre(n), 6, '0') +
                            " voce" + Parte::Dettagli + "dettagli della voce");
        // Items 3, 10, 17 and so on are hidden, so moving has to skip some; item 15000, selected
        // below, is not among them.
        menu.stato += n % 7 == 3 ? StatoVoce::Nascosta : StatoVoce::Normale;
    }
    menu.stato[items / 2] = StatoVoce::Selezionata;

    // All keys are queued before the menu opens, with Esc last so that ScegliVoceMenu returns.
    const auto run = [&](const std::string& keys, int times) {
        return bench::bestOf(5, [&] {
            for (int n = 0; n < times; ++n) machine.script("key " + keys);
            machine.script("key Esc");
            // One menu object serves all runs, so a width left by the previous opening must not
            // carry over.
            menu.larghezza = 0;
            ScegliVoceMenu(menu);
            machine.clearTranscript();
        });
    };
    const double opening = run("", 0);
    bench::report("open and leave a menu of 30,000 items", opening, "ms", 100);
    const auto move = [&](const char* what, const std::string& fourKeys) {
        // Four keys in 100 rounds make 400 key presses to divide by, once the opening is taken
        // off.
        bench::report(what, (run(fourKeys, rounds) - opening) / (4 * rounds), "ms", 1);
    };
    move("move by one item, speech included", "Up Up Up Down");
    move("jump to the ends and to the selected item", "PageDown Ctrl+Up PageUp Ctrl+Down");
    move("find an item by its letter", "z b q h");

    // Without an order, a letter that no item has must be compared with them all.
    std::swap(menu.voci.front(), menu.voci.back());
    bench::report("search an unsorted menu in vain", (run("7", 10) - opening) / 10, "ms", 100);
}
