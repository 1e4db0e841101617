/*
 * Drives the menus through scripted keys and clicks, then checks the choice, the status string,
 * the words spoken and the screen drawn. Most tests build a small menu, load a script with press,
 * run ScegliVoceMenu and read the results back from the same Menu, which it changes. The status
 * string has one character per item: "s" marks a selected item and "a" one that is hidden. Later
 * tests take the same menus from files, whose header keeps the last choice, and from the list of a
 * form's local keys. Settings such as ModoFrecceMenu are global, so a test that changes one
 * affects the menus it opens afterwards.
 */
#include "dialogs/MENU.h"

#include "dialogs/APPUNTI.h"
#include "dialogs/FILESEQ.h"
#include "dialogs/LOCALI.h"
#include "dialogs/SUBCAMPO.h"
#include "dialogs/SUBMENU.h"
#include "platform/keyboard.h"
#include "tests/dialogs/dialog_fixture.h"

using namespace std::string_literals;
using testing::AllOf, testing::ContainsRegex, testing::ElementsAre, testing::HasSubstr, testing::Not;

namespace {

using MenuTest = DialogTest;

// Five unsorted items, numbered from 1 in the expectations. Two begin with "m", for the searches
// by letter, and "\2" parts an item from its details, which are spoken but not drawn in the item's
// row.
Menu fruit(ModoMenu mode = ModoMenu::Scelta) {
    return {
        .titolo = "frutta", .voci = {"pera\2matura", "mela\1rossa", "uva", "fico", "melone"}, .modo = mode};
}

Menu numbered(int count) {
    Menu menu{.titolo = "elenco", .tipo = TipoElenco::Numerato};
    // Item 7 alone has a word in "s" after its number, so the key s can find only that one.
    for (int n = 1; n <= count; ++n) menu.voci.push_back(Cifre(n) + (n == 7 ? " - sette" : " - voce"));
    return menu;
}

TEST_F(MenuTest, IsAnnouncedDrawnAndSpoken) {
    Menu menu = fruit();
    press("key F4 Down;screen;key Enter");
    EXPECT_EQ(ScegliVoceMenu(menu), Tasto::Invio);
    EXPECT_EQ(menu.scelta, 2);
    // The item taken with Enter is marked in the status too, at its own position: the second of
    // five. The width is that of "Melone", the longest item, and shorter ones are padded to it.
    EXPECT_EQ(menu.stato, " s   ");
    EXPECT_EQ(menu.larghezza, 6);
    EXPECT_THAT(machine.spoken(), ContainsRegex("un menù a 5 voci, intitolato: frutta.*Pera.*Matura.*Mela"));
    EXPECT_THAT(machine.transcript(), testing::IsSupersetOf({"screen   frutta", "screen ┌────────┐",
                                                             "screen │ Pera   │", "screen │ Melone │"}));
}

TEST_F(MenuTest, AtFullAssistanceServicesAnnounceItAndItemsAreNumbered) {
    setLevel(Assistenza::Massima);
    answer("SERVIZI", "");
    Menu menu = fruit();
    press("key Down Enter");
    ScegliVoceMenu(menu);
    EXPECT_EQ(requests[CodiceServizi::AnnuncioMenu], " 5| 0|frutta|menù|un |o");
    EXPECT_THAT(machine.spoken(), ContainsRegex("2, Mela rossa.*Hai scèlto: Mela"));
}

// A letter typed before the menu was heard searches, and the keys after the choice go to the field that
// follows; any other key typed that early is dropped with all the others, and the error signal says so as
// soon as the menu's tones have sounded. The release of a click is no key of the user's.
TEST_F(MenuTest, KeysTypedAheadOfTheMenuAndOfTheFieldAfterIt) {
    // In the first script u finds Uva, item 3, and "xy" is left for the field. In the second, Up
    // comes too early and is dropped with the Enter and "xy" after it; the later Up then wraps
    // from item 1 to item 5, and the field gets "z".
    const struct {
        const char* keys;
        int item;
        const char* value;
        bool released, refused;
    } cases[] = {
        {"pace 0 u{Enter}xy{Enter}", 3, "xy", false, false},
        {"pace 0 {Up}{Enter}xy{Enter};key Up Enter;type z;key Enter", 5, "z", false, true},
        {"key u Enter;type xy;key Enter", 3, "xy", true, false},
    };
    for (const auto& [keys, item, value, released, refused] : cases) {
        Menu menu = fruit();
        Campo field{.definizione = "  9  Nome"};
        press(keys);
        if (released)
            machine::keyboard::putBack({.kind = machine::InputEvent::Kind::mouseUp, .row = 20, .column = 1});
        EXPECT_EQ(ScegliVoceMenu(menu), Tasto::Invio) << keys;
        EXPECT_EQ(ImmettiCampo(field), Tasto::Invio) << keys;
        EXPECT_EQ(menu.scelta, item) << keys;
        EXPECT_EQ(field.valore, value) << keys;
        const auto heard = machine.transcript();
        const auto tones = std::ranges::find(heard, "tone 1665");
        // The entry after the tone is read below, so the tone must have been found and must not be
        // the last thing heard.
        ASSERT_LT(tones + 1, heard.end()) << keys;
        EXPECT_EQ(tones[1] == "tone 800", refused) << keys << "\n" << testing::PrintToString(heard);
    }
}

// The menu is heard once its tones have sounded.
TEST_F(MenuTest, AKeyTypedWhileItsTonesSoundIsTypedAhead) {
    setLevel(Assistenza::Minima);
    const ValoreTemporaneo suoni(EffettiSonori, true);
    Menu menu = fruit();
    press("pace 100 {Down};key Enter");
    EXPECT_EQ(ScegliVoceMenu(menu), Tasto::Invio);
    // Had the early Down counted, the choice would be 2.
    EXPECT_EQ(menu.scelta, 1);
}

TEST_F(MenuTest, TheKeyThatStopsTheReadingOfAllItemsStillMoves) {
    // Down is pressed while Uva, item 3, is being read, yet it moves from item 1, where the cursor
    // stayed, to item 2.
    Menu menu = fruit();
    press("key F7;until Uva;now Down;key Enter");
    EXPECT_EQ(ScegliVoceMenu(menu), Tasto::Invio);
    EXPECT_EQ(menu.scelta, 2);
    EXPECT_THAT(machine.spoken(), Not(HasSubstr("Fico")));
}

TEST_F(MenuTest, MovesOnlyOverVisibleItems) {
    // With "   aa" only items 1 to 3 can be reached, so Up from 1 wraps to 3, and a start of 99 is
    // brought back to 3. With " aa  " Down goes from 1 straight to 4. "m m" goes to Mela and then
    // to Melone, but if Mela is hidden one M reaches Melone. A letter that no item begins with
    // leaves the cursor where it was.
    const struct {
        const char *state, *keys;
        int start, end;
    } cases[] = {
        {"", "Up", 1, 5},        {"", "Down", 5, 1},      {"   aa", "PageDown", 1, 3},
        {"   aa", "Up", 1, 3},   {"aa   ", "Down", 5, 3}, {"aa   ", "PageUp", 5, 3},
        {" aa  ", "Down", 1, 4}, {"a aaa", "Down", 2, 2}, {"   aa", "F9", 99, 3},
        {"", "m m", 1, 5},       {" a   ", "M", 1, 5},    {"", "z", 3, 3},
    };
    for (const auto& [state, keys, start, end] : cases) {
        Menu menu = fruit();
        menu.stato = state;
        menu.scelta = start;
        press("key "s + keys + " Enter");
        ScegliVoceMenu(menu);
        EXPECT_EQ(menu.scelta, end) << state << '/' << keys;
    }
}

TEST_F(MenuTest, SearchesASortedMenuByBisection) {
    Menu menu{.voci = {"Ape", "Cane", "Casa", "Cima", "Erba", "Ossa"}, .stato = "  a"};
    // The menu is opened once, and left at once, because the opening measures the items and adds
    // VociOrdinate to the width; the searches below work on the menu in that state.
    press("key Esc");
    ScegliVoceMenu(menu);
    ASSERT_EQ(menu.larghezza, 4 + VociOrdinate);
    // Casa, item 3, is hidden, so "c" from Cane goes to Cima, and from Cima it wraps back to Cane.
    // A letter without items gives the place where it would stand: "d" gives Erba, while "z", past
    // the end, gives the last item.
    const std::tuple<int, const char*, int> cases[] = {{1, "d", 5}, {1, "c", 2}, {2, "c", 4}, {4, "c", 2},
                                                       {6, "a", 1}, {1, "z", 6}, {1, "CI", 4}};
    for (const auto& [from, letters, found] : cases) {
        menu.scelta = from;
        EXPECT_EQ(CercaVocePerLettere(menu, letters), found) << from << letters;
    }
    // The sign before the word and the accent on its first letter do not count in the search.
    EXPECT_EQ(CercaVocePerLettere({.voci = {"uno", "≡è"}}, "E"), 2);
    // A list of characters tells capitals from small letters, so "a" skips the "A" of item 2.
    EXPECT_EQ(CercaVocePerLettere({.voci = {"x", "A", "a"}, .tipo = TipoElenco::Caratteri}, "a"), 3);
}

TEST_F(MenuTest, ComposesItemNumbers) {
    // A digit typed at once after another extends the number: 2 and 5 give 25, and 2 and 0 give 20
    // out of 150. 29 is more than the 25 items, so the choice is 1, as it is when Space follows
    // the 2. A leading zero is accepted, so 0 and 7 give 7.
    const std::tuple<int, const char*, int> cases[] = {
        {25, "key 3", 3},       {25, "key 2", 2},         {25, "key 0 7", 7},         {25, "key 2;now 5", 25},
        {25, "key 2;now 9", 1}, {150, "key 2;now 0", 20}, {25, "key 2;now Space", 1}, {25, "key s", 7}};
    for (const auto& [count, keys, chosen] : cases) {
        Menu menu = numbered(count);
        press(keys + ";key Enter"s);
        ScegliVoceMenu(menu);
        EXPECT_EQ(menu.scelta, chosen) << keys;
    }
}

TEST_F(MenuTest, ReadsInsideAnItemAndMayLetTheArrowsConfirm) {
    Menu menu = fruit();
    // End goes to the last letter of "Pera", and Left reads the one before it, the "r".
    press("key End Left Esc");
    ScegliVoceMenu(menu);
    EXPECT_THAT(machine.spoken(), ContainsRegex("Fine\nr,"));

    // In this mode Right ends the menu as Enter does. The mode is read again afterwards, since the
    // menu must leave it as it was.
    ModoFrecceMenu = Frecce::Confermano;
    press("key Down Right");
    EXPECT_EQ(ScegliVoceMenu(menu), Tasto::Invio);
    EXPECT_EQ(ModoFrecceMenu, Frecce::Confermano);
}

TEST_F(MenuTest, LocalAndOwnKeysEndIt) {
    // Codes add 100 for Shift and 200 for Ctrl to the number of a function key: 106 on "due" is
    // Shift+F6, and 212 is Ctrl+F12. A local key written as "5" answers to Shift+F5 and returns
    // F5, so a plain 5 still finds the item "5 tre". Choosing "esci" returns the key in its text,
    // 15, which is Esc, and leaves the choice at 1. Shift+F2 lists the local keys in their order,
    // so Down and Enter there give 212.
    const struct {
        const char* keys;
        CodiceTasto result;
        const char* text;
        int choice;
    } cases[] = {
        {"Shift+F5", Tasto::F5, "", 1},
        {"F5 5 Enter", Tasto::Invio, "", 3},
        {"Ctrl+F12", 212, "", 1},
        {"+", Tasto::Carattere, "+", 1},
        {"Ctrl+r", Tasto::ControlCarattere, "^R", 1},
        {"Shift+F6", Tasto::Invio, "", 2},
        {"PageDown Enter", Tasto::Esc, "", 1},
        {"Shift+F2 Down Enter", 212, "", 1},
        {"Shift+F2 Enter", Tasto::F5, "", 1},
        {"Shift+F2 Shift+F2 Enter", Tasto::Invio, "", 1},
        {"Alt+F2 Enter", Tasto::Invio, "", 1},
        {"Tab", Tasto::Tab, "", 1},
    };
    for (const auto& [keys, result, text, choice] : cases) {
        Menu menu{.titolo = "prova",
                  .voci = {"uno", "due" + Parte::Tasto + "106", "5 tre", "esci" + Parte::Tasto + "15"},
                  .tastiLocali = {{"5: cinque", "212: dodici", "+: somma", "^R: cerca"}},
                  .inModulo = true};
        press("key "s + keys);
        EXPECT_EQ(ScegliVoceMenu(menu), result) << keys;
        EXPECT_EQ(menu.testoTasto, text) << keys;
        EXPECT_EQ(menu.scelta, choice) << keys;
    }
}

TEST_F(MenuTest, WithoutLocalKeysTheirListSaysSoAndTheMenuStays) {
    Menu menu = fruit();
    // Neither key may close the menu: the first has no list to show, the second asks for a
    // selection that this mode does not have. Enter must still find the menu open.
    press("key Alt+F2 Insert Enter");
    EXPECT_EQ(ScegliVoceMenu(menu), Tasto::Invio);
    EXPECT_THAT(machine.spoken(), ContainsRegex("locàli non disponìbili.*estesa non consentita"));
}

TEST_F(MenuTest, MultiSelection) {
    // Item 5 is hidden, and "+" and "*" pass over it: "*" after a Space on item 1 gives " sssa".
    // Enter takes the current item only when nothing is selected, so Down and Enter give " s  a"
    // but Insert, Down and Enter give "s   a". Esc drops the selection and keeps the hidden mark.
    const struct {
        const char *keys, *state, *said;
        int choice;
    } cases[] = {
        {"Insert Insert Down Down Space Enter", "s s a", "Già inserìto", 3},
        {"Insert Down Enter", "s   a", "Inserito", 1},
        {"Down Enter", " s  a", "Mela", 2},
        {"+ Delete Enter", " sssa", "Selezionate tutte le voci", 1},
        {"Space * Enter", " sssa", "Seleziòne invertita", 1},
        {"+ Alt+s Esc", "    a", "Sono selezionate tutte le voci", 1},
        {"Space Alt+s Up Space Ctrl+Down Enter", "s  sa", "Voci selezionate", 1},
    };
    for (const auto& [keys, state, said, choice] : cases) {
        Menu menu = fruit(ModoMenu::Selezione);
        menu.stato = "    a";
        press("key "s + keys);
        ScegliVoceMenu(menu);
        EXPECT_EQ(menu.stato, state) << keys;
        EXPECT_EQ(menu.scelta, choice) << keys;
        EXPECT_THAT(machine.spoken(), HasSubstr(said)) << keys;
    }
    // In this mode Enter with nothing selected leaves every position blank, instead of taking the
    // current item.
    Menu menu = fruit(ModoMenu::SelezioneAncheVuota);
    press("key Enter");
    ScegliVoceMenu(menu);
    EXPECT_EQ(menu.stato, "     ");
}

TEST_F(MenuTest, AListReadsItselfUntilAKeyStopsIt) {
    Menu list = fruit(ModoMenu::Lista);
    // No key is scripted: the reading goes through the five items and ends by itself, which the
    // list reports as Sotto.
    EXPECT_EQ(ScegliVoceMenu(list), Tasto::Sotto);
    EXPECT_THAT(machine.spoken(), ContainsRegex("Pera.*Mela.*Uva.*Fico.*Melone"));

    list = fruit(ModoMenu::Lista);
    list.tastiLocali = {{"5: cinque"}};
    // F9 stops the reading at Uva, so the local key that follows leaves the list with item 3 as
    // its choice.
    press("until Uva;now F9;key Shift+F5");
    EXPECT_EQ(ScegliVoceMenu(list), Tasto::F5);
    EXPECT_EQ(list.scelta, 3);

    list.scelta = 1;
    // The reading stops after item 2, and the list then waits for a key.
    list.fineLettura = 2;
    press("key Esc");
    EXPECT_EQ(ScegliVoceMenu(list), Tasto::Esc);
    EXPECT_THAT(machine.spoken(), AllOf(HasSubstr("Mela"), Not(HasSubstr("Uva"))));

    list = fruit(ModoMenu::Selezionate);
    // Only the marked items, 2 and 4, are read, and the list closes as if Enter had been pressed.
    list.stato = " s s ";
    press("");
    EXPECT_EQ(ScegliVoceMenu(list), Tasto::Invio);
    EXPECT_THAT(machine.spoken(), AllOf(ContainsRegex("Mela.*Fico"), Not(HasSubstr("Uva"))));
}

TEST_F(MenuTest, DoesNotOpenWithNothingToOffer) {
    Menu menu{
        .titolo = "Nessuna voce", .voci = {"", "esci" + Parte::Tasto + "15"}, .larghezza = TitoloSubito};
    ScegliVoceMenu(menu);
    EXPECT_EQ(menu.scelta, 0);
    EXPECT_THAT(machine.spoken(), HasSubstr("Nessuna voce"));

    menu = fruit();
    press("key Shift+Esc");
    EXPECT_EQ(ScegliVoceMenu(menu), Tasto::Esc);
    // Shift+Esc leaves all the menus, so the next one returns Esc without reading a key or saying
    // a word.
    press("");
    EXPECT_EQ(ScegliVoceMenu(menu), Tasto::Esc);
    EXPECT_EQ(machine.spoken(), "");
}

TEST_F(MenuTest, TheMouseChoosesPagesAndLeaves) {
    Menu menu = numbered(60);
    // The items start at row 3, so row rows + 3 is the one below the last item, and a click there
    // turns the page. Row 4 then shows the second item of the new page: on a screen of 25 rows,
    // rows is 20 and the choice is 22.
    const int rows = RigheSchermo - 5;
    press("click " + Cifre(rows + 3) + " 2;click 4 5");
    EXPECT_EQ(ScegliVoceMenu(menu), Tasto::Invio);
    EXPECT_EQ(menu.scelta, rows + 2);
    press("click 5 60");
    EXPECT_EQ(ScegliVoceMenu(menu), Tasto::Esc);
}

TEST_F(MenuTest, HelpKeysLeaveItsTableOfTextsAlone) {
    answer("SERVIZI", "");
    MemorizzaTabellaTesti({"Uscita" + Parte::Tasto + "15"});
    // The second item takes its words and its key from text 1 of the table, so choosing it gives
    // Esc only if the help opened before it left the table as it was. The literal is in two pieces
    // because in "\x9F1" the digit would belong to the escape.
    Menu menu{.titolo = "prova", .voci = {"uno", "\x9F"s + "1,"}};
    press("key F2 Ctrl+b Alt+F4 Down Enter");
    EXPECT_EQ(ScegliVoceMenu(menu), Tasto::Esc);
    EXPECT_EQ(requests[CodiceServizi::Richiesta], "TASTMEN2");
    EXPECT_THAT(LeggiFileRighe(FileStorico(NomeAppunti)).righe, ElementsAre("Uno"));
    EXPECT_THAT(machine.spoken(), HasSubstr("Guida alla voce: Uno, non disponìbile"));
}

TEST_F(MenuTest, AFileMenuGainsAHeaderAndRemembersItsChoice) {
    const std::string path = "C:\\NAVRO\\MENU\\PROVA.MNU", items = "uno\r\ndue\2secondo\r\ntre\r\n";
    machine.writeFile(path, items);
    // Each call starts from a new MenuFile unless one is given, so a choice that comes back in a
    // later call was read from the file.
    const auto offer = [&](const std::string& keys, MenuFile menu = {.nome = "PROVA"}) {
        press("key " + keys);
        MenuDaFile(menu);
        return menu;
    };
    EXPECT_EQ(offer("Down Enter").riga, "due\2secondo");
    // The first choice puts a header before the items: the number of the item in two bytes, low
    // byte first, and a line end. The suffix s keeps the zero byte, where a plain literal would be
    // cut.
    EXPECT_EQ(machine.readFile(path), "\2\0\r\n"s + items);
    offer("Down Esc");
    // Esc did not store its position, so item 2 is still the remembered one. The next call hides
    // item 2 and has to fall back on item 1.
    EXPECT_EQ(offer("Enter").scelta, 2);
    EXPECT_EQ(offer("Enter", {.nome = "PROVA", .stato = " a"}).scelta, 1);
    // Several items are joined by the separator with their details left out, while a single choice
    // returned the line whole, with "\2secondo".
    EXPECT_EQ(
        offer("+ Delete Enter", {.nome = "PROVA", .modo = ModoMenu::Selezione, .separatore = ", "}).riga,
        "Due, Tre");
    // The list that F8 opens comes from another file.
    EXPECT_EQ(offer("F8 + Enter", {.nome = "PROVA", .modo = ModoMenu::Selezione, .separatore = "/"}).riga,
              "Uno/Due/Tre");

    machine.writeFile(path, "abcd\0\0\r\nsolo\r\n"s);
    // The 5 before the name says where in the header this menu keeps its choice: bytes 5 and 6
    // change, and "abcd" before them stays.
    EXPECT_EQ(offer("Enter", {.nome = "5>PROVA"}).riga, "solo");
    EXPECT_EQ(machine.readFile(path), "abcd\1\0\r\nsolo\r\n"s);
}

TEST_F(MenuTest, AFileMenuWithoutItemsGivesNoChoice) {
    machine.writeFile("C:\\NAVRO\\MENU\\VUOTO.MNU", "\3\0\r\n"s);
    for (const char* name : {"VUOTO", "ASSENTE"}) {
        MenuFile menu{.nome = name, .scelta = 1};
        MenuDaFile(menu);
        EXPECT_EQ(menu.scelta, 0);
        EXPECT_EQ(menu.riga, "");
    }
    // With nothing to choose, the header keeps its old number.
    EXPECT_EQ(machine.readFile("C:\\NAVRO\\MENU\\VUOTO.MNU"), "\3\0\r\n"s);
}

TEST_F(MenuTest, AFormsKeyListGivesTheKeyAsItIsPressed) {
    // The file's list is used when its name is given, so its first item returns F5. Without a name
    // the list is made from the keys themselves, and "7: stampa" returns 107, which is Shift+F7.
    machine.writeFile("C:\\NAVRO\\MENU\\MODULO.MNU", "cerca" + Parte::Tasto + "5\r\n");
    const TastiLocali keys{{"7: stampa", "^A: annulla"}};
    press("key Enter");
    EXPECT_EQ(ListaTastiLocali("modulo", keys, "MODULO", 102), TastoPremuto{Tasto::F5});
    press("key Enter");
    EXPECT_EQ(ListaTastiLocali("modulo", keys, "", 102), TastoPremuto{107});
    // A local key pressed while the list is being read is returned at once, with its text, without
    // choosing the item.
    press("until Stampa;now Ctrl+a");
    EXPECT_EQ(ListaTastiLocali("modulo", keys, "", Tasto::F2), (TastoPremuto{Tasto::ControlCarattere, "^A"}));
    press("key Esc");
    EXPECT_EQ(ListaTastiLocali("modulo", keys, "MODULO", 102), std::nullopt);
}

}  // namespace
