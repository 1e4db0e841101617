/*
 * Makes up a script for the launcher that walks through the suite at random. episodeScript() takes
 * the next four roads from a table, and for each a Writer turns the steps into script lines, adds
 * random moves and goes back to the main menu, where the next road begins. The Writer only appends
 * text to one string and never sees how the suite answers, so a step may land in another dialog
 * than the road had in mind. Chance comes from the dice, the order of the roads from the caller's
 * counter.
 */
#include "tests/walk/episodes.h"

#include <map>
#include <vector>

#include "launcher/text.h"

namespace walk {
namespace {

// What may be typed into a field, by kind. Alternatives are separated by "¦".
const std::map<std::string_view, std::string_view> vocabulary = {
    {"folder",
     R"(C:\DOC¦C:\DOC¦C:\DOC\SOTTO¦C:\DOC\NIENTE¦C:\ARCH¦C:\BIZZARRI¦C:\BIZZARRI\MOLTI¦D:\¦D:\SOTTO¦A:\¦A:\¦B:\)"},
    {"file",
     R"(C:\DOC\LETTERA.TXT¦C:\DOC\PROTETTO.TXT¦C:\DOC\VUOTO.TXT¦C:\DOC\*.TXT¦C:\DOC\R*.*¦C:\DOC\SALUTO.BAT¦)"
     R"(D:\*.TXT¦A:\LETTERA.TXT¦A:\*.T*¦C:\DOC\LINK.TXT¦C:\BIZZARRI\*.???¦C:\BIZZARRI\SUONO.WAV¦C:\ARCH\*.DBF¦)"
     R"(C:\BIZZARRI\PROGRAMM.EXE¦C:\BIZZARRI\MOLTI\F1*.*)"},
    {"text",
     R"(C:\DOC\LETTERA.TXT¦C:\DOC\NUOVO.TXT¦C:\DOC\VUOTO.TXT¦C:\BIZZARRI\BINARIO.TXT¦A:\LETTERA.TXT)"},
    {"zip", R"(C:\DOC\PACCO.ZIP¦C:\DOC\PACCO.ZIP¦A:\PACCO.ZIP¦C:\BIZZARRI\FUGA.ZIP¦C:\BIZZARRI\*.ZIP)"},
    {"archive",
     R"(C:\ARCH\AMICI.DBF¦C:\ARCH\AMICI.DBF¦C:\ARCH\AMICI.DBF¦C:\ARCH\LIBRI.DBF¦C:\ARCH\LIBRI.DBF¦C:\ARCH\UNO.DBF¦)"
     R"(C:\ARCH\VUOTO.DBF¦B:\AMICI.DBF)"},
    {"path",
     R"(..¦..\..\SENTINEL.TXT¦C:\..\SENTINEL.TXT¦D:\..\OUTSIDE¦C:\DOC\SOTTO\FUORI¦C:\DOC\SOTTO\FUORI\X.TXT¦)"
     R"(C:\DOC\ROTTO.TXT¦D:\LINK.TXT¦../../outside/x¦\¦A:¦B:¦Z:\¦C:\NUOVA\ALTRA¦CON¦NUL¦PRN¦COM1¦.¦C:¦:¦\\¦)"
     R"(C<:\DOC\PACCO.ZIP>:\¦C:\BIZZARRI\GUASTO.DBF¦C:\DOC\LETTERA.TXT\X)"},
    {"name",
     "NUOVO¦NUOVO.TXT¦COPIA.DBF¦PACCO¦SOTTO¦LETTERA.TXT¦AMICI¦*.*¦*.TXT¦*.BAK¦L*¦?¦però¦un nome lungo.text"},
    {"word", "rosa¦Rossi¦Titolo 1¦NOME¦SALDO¦città è¦a¦ ¦\"a, b\"¦≡¦≡≡x¦ƒ1,¦%1 %PATH%¦a|b>c"},
    {"number",
     "0¦1¦1¦2¦2¦3¦5¦10¦12¦45¦254¦255¦-1¦2,5¦1.5¦32768¦2147483648¦99999999999999999999¦1e308¦,¦-¦0,0000001"},
    {"time", "14:31¦1432¦23:59¦24:00¦0:0¦29/02/2024¦31/02/2025¦01011999¦1/1/1¦31/12/9999"},
    {"sum", "12+30¦(1+2)*3¦1/0¦2^1000¦9^9^9¦((((1¦5%¦-2^0,5¦1,5*-2¦3!¦200!¦rad(2)¦log(0)¦sen(90)¦1+¦7:2¦a*2"},
    {"command",
     R"(DIR¦DIR /S /P \¦DIR A:¦CD DOC¦CD ..¦D:¦A:¦TYPE \DOC\LINK.TXT¦TYPE \BIZZARRI\BINARIO.TXT¦COPY \DOC\*.* A:¦)"
     R"(COPY \DOC\LETTERA.TXT D:\LINK.TXT¦ECHO x > \DOC\ROTTO.TXT¦ECHO x >> ..\SENTINEL.TXT¦DEL D:\*.*¦MD NUOVA¦)"
     R"(RD \DOC\NIENTE¦REN D:\*.TXT *.BAK¦FIND "rosa" \DOC\LETTERA.TXT¦DIR | FIND "A"¦PKZIP -rP A:X D:\*.*¦)"
     R"(PKUNZIP -d \BIZZARRI\FUGA¦\DOC\SALUTO uno¦SET A=1¦PATH¦DATE¦TIME¦VER¦CLS¦COPY¦DIR /?¦FIND¦FORMAT A:)"},
};

// From the main menu to somewhere worth exploring. A number or a range chooses that item of a menu, a word of
// the vocabulary in braces is entered in a field, "~" is a little random input, and the rest are keys.
constexpr std::string_view roads[] = {
    "5 2 {file} 4-19",
    "4 2 {archive} 1-3",
    "12 1-4",
    "6 1 {number} ~ {number}",
    "5 6 {command}",
    "17 1-12",
    "5 2 {folder} 1-19",
    "4 2 {archive} 4-11",
    "5 2 {zip} 1-3",
    "12 Shift+F5",
    "12 Down Shift+F6",
    "4 2 {archive} 12 4-7 ~ {name}",
    "6 2 {sum}",
    "5 2 {file} 4-5 2 {folder}",
    "5 2 {folder} 11 {name}",
    "4 2 {archive} 5-6 1-5",
    "7 1-6",
    "5 2 {folder} 8-9 1-8",
    "4 2 {name} {word} ~ {number} ~ {word}",
    "3 2 {text}",
    "5 2 {folder} 7 4-8 1-3",
    "4 2 {archive} 7-9 1-5",
    "5 6",
    "5 1",
    "4 2 {archive} 2-3 {word} {number} {time} {number}",
    "5 2 {folder} 13",
    "6 1-6",
    "5 2 C:\\ARCH\\*.DBF ~ 11 ~",
    "1-18",
    "5 2 {file} 8",
};

class Writer {
public:
    // Keeps references, so the dice and the root must outlive the Writer.
    Writer(support::Dice& dice, const std::string& root) : dice_(dice), root_(root) {}

    void follow(std::string_view road) {
        for (const std::string_view step : launcher::split(road, ' ')) {
            // A step "4-19" is cut into 4 and 19; "12" has no second part, so it is its own upper
            // end. Steps that do not start with a number, such as "Shift+F5" or "{file}", fail to
            // parse and go on to the branches below.
            const auto [first, last] = launcher::cut(step, '-');
            if (const auto least = launcher::parseNumber<int>(first)) {
                chooseItem(dice_.between(*least, launcher::parseNumber<int>(last).value_or(*least)));
            } else if (step.starts_with('{')) {
                enter(word(step.substr(1, step.size() - 2)));
            } else if (step == "~") {
                wander(dice_.between(1, 3));
            } else if (step.find('\\') != step.npos) {
                enter(std::string(step));
            } else {
                add("key " + std::string(step));
            }
        }
    }

    void wander(int moves) {
        while (moves-- > 0) move();
    }

    // Leaves every dialog, and says no to whatever is asked on the way, the exit from the suite included.
    void returnToMainMenu() { add("key Shift+Esc n Shift+Esc n"); }

    const std::string& script() const { return script_; }

private:
    void add(const std::string& line) { script_ += line + '\n'; }

    void chooseItem(int number) {
        // PageUp goes to the first item wherever the menu stands, so item 4 is three times Down
        // and then Enter.
        add("key PageUp");
        chooseFurtherDown(number - 1);
    }

    void chooseFurtherDown(int items) {
        std::string line = "key";
        while (items-- > 0) line += " Down";
        add(line + " Enter");
    }

    // Ctrl+Y clears the field first, or the text would be added to what it already holds.
    void enter(const std::string& text) { add("key Ctrl+Y\ntype " + text + "\nkey Enter"); }

    std::string word(std::string_view kind) {
        // A string, not a character: "¦" takes two bytes in UTF-8, so the loop steps over
        // separator.size(). It leaves "|" free for words such as DIR | FIND "A". A word that
        // stands twice, as C:\DOC does among the folders, is in the draw twice.
        constexpr std::string_view separator = "¦";
        std::vector<std::string_view> words;
        for (std::string_view rest = vocabulary.at(kind);;) {
            const std::size_t end = rest.find(separator);
            words.push_back(rest.substr(0, end));
            if (end == rest.npos) return std::string(dice_.oneOf(words));
            rest.remove_prefix(end + separator.size());
        }
    }

    std::string anyWord() {
        // One time in 200 the word is a single character repeated 60 to 270 times. Otherwise a
        // kind is in the draw as often as it is listed, "number" four times and "name" three.
        if (dice_.between(1, 200) == 1)
            return std::string(dice_.between(60, 270), dice_.oneOf({"9", "a", "("})[0]);
        return word(dice_.oneOf({"folder", "file", "archive", "path", "path", "name", "name", "name", "word",
                                 "word", "number", "number", "number", "number", "time", "sum", "command"}));
    }

    std::string letter() { return {static_cast<char>(dice_.between('a', 'z'))}; }
    std::string functionKey() { return "F" + std::to_string(dice_.between(1, 12)); }
    std::string editingKey() {
        return dice_.oneOf({"Up", "Down", "Left", "Right", "Home", "End", "PageUp", "PageDown", "Tab",
                            "Space", "Insert", "Delete", "Backspace"});
    }
    std::string character() {
        if (dice_.percent(15)) return dice_.oneOf({"à", "è", "ù", "°", "£", "≡", "ƒ"});
        // Starts at '!' because a blank parts the keys of a script line.
        return {static_cast<char>(dice_.between('!', '~'))};
    }

    std::string unusualKey() {
        std::string key =
            dice_.oneOf({"Ctrl+", "Ctrl+", "Alt+", "Shift+", "Ctrl+Shift+", "Ctrl+Alt+", "Alt+Shift+"});
        // Of the eight numbers, one gives a modifier or lock key without the prefix drawn above,
        // one the prefix with a key from a short list, two a function key and the other four an
        // editing key.
        switch (dice_.between(1, 8)) {
            case 1: return dice_.oneOf({"ScrollLock", "NumLock", "CapsLock", "Ctrl", "Alt", "Shift+Ctrl"});
            case 2: return key + dice_.oneOf({"Enter", "Enter", "Tab", "Esc", "1", "+", "-"});
            case 3:
            case 4: return key + functionKey();
            default: return key + editingKey();
        }
    }

    // A run of the keys that move about a dialog or change its text, and seldom leave it.
    void fidget() {
        std::string line = "key";
        for (int keys = dice_.between(3, 50); keys > 0; --keys) {
            line += dice_.percent(15) ? dice_.oneOf({" Ctrl+", " Shift+"}) : " ";
            // The line ends with a blank only if no modifier was added, so a character from
            // character() never follows Ctrl+ or Shift+ here.
            line += line.ends_with(' ') && dice_.percent(30) ? character() : editingKey();
        }
        add(line);
    }

    void changeDisk() {
        const std::string drive = dice_.oneOf({"A", "A", "B"});
        if (dice_.percent(25)) return add("eject " + drive);
        const std::string folder = root_ + dice_.oneOf({"/disk1", "/disk2", "/disk3"});
        add("insert " + drive + '=' + folder +
            dice_.oneOf({"", "", ",ro", ",size=1457664", ",size=9000", ",size=600"}));
    }

    void move() {
        // Each line takes its share of what the lines above have left of a hundred.
        int chance = dice_.between(1, 100);
        // Takes its percentage off the number and is true once nothing is left. With 30, the
        // shares of 14 and 10 leave 6, and the 7 after them bring it to -1, so the move is Down.
        // The calls must stay in a chain of early returns, because each changes the number for the
        // next.
        const auto share = [&](int percent) { return (chance -= percent) <= 0; };
        if (share(14)) return add("key Enter");
        if (share(10)) return chooseFurtherDown(dice_.between(1, dice_.percent(80) ? 3 : 9));
        if (share(7)) return add("key Down");
        if (share(8)) return add("key " + editingKey());
        if (share(8)) return fidget();
        if (share(3)) return add("key Esc");
        if (share(9)) return add("key " + dice_.oneOf({"s", "s", "s", "n", "n", "t"}));
        if (share(6)) return enter(anyWord());
        if (share(2)) return add("type " + anyWord());
        if (share(4)) return add("key " + character());
        if (share(4)) return add("key " + functionKey());
        if (share(5)) return add("key Shift+" + functionKey());
        if (share(4)) return add("key Ctrl+" + letter());
        if (share(3)) return add("key Alt+" + letter());
        if (share(5)) return add("key " + unusualKey());
        if (share(4)) return add("now " + dice_.oneOf({"Esc", "Enter", "Space", "Down", "F1", "s", "Ctrl"}));
        if (share(1)) return add("wait " + dice_.oneOf({"0.2", "2", "20", "70", "1000"}));
        if (share(2)) return changeDisk();
        // The shares above add up to 99, so only a 100 comes this far; raising one of them by 1
        // would end the clicks.
        const std::string row = std::to_string(dice_.between(1, 25));
        add("click " + row + ' ' + std::to_string(dice_.between(1, 80)));
    }

    support::Dice& dice_;
    const std::string& root_;
    std::string script_;
};

}  // namespace

// The counter is the caller's and goes on from call to call: with 30 roads and 4 an episode, eight
// calls in a row use every road, the eighth taking the last two and then the first two if the
// counter began at 0.
std::string episodeScript(support::Dice& dice, int& road, const std::string& root) {
    constexpr int roadsInEpisode = 4;
    Writer writer(dice, root);
    for (int n = 0; n < roadsInEpisode; ++n) {
        writer.follow(roads[road++ % std::size(roads)]);
        writer.wander(dice.between(10, 90));
        // Needed after each road, since the next one counts on starting from the main menu.
        writer.returnToMainMenu();
    }
    return writer.script();
}

}  // namespace walk
