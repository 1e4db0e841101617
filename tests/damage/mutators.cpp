/*
 * Spoils one host file at random, drawing its choices from the dice it is handed. damageFile takes
 * the file away, puts a folder there, or picks weighted entries from a table of mutators, which
 * change the bytes in memory before they are written back. Most mutators rely on two helpers that
 * choose a byte or a line, and these need at least one byte to choose from. Another draw, weight
 * or table entry alters what existing seeds produce.
 */
#include "tests/damage/mutators.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "launcher/text.h"
#include "tests/support/host_files.h"
#include "tests/support/sample_files.h"

namespace damage {
namespace {

using support::Dice;
using namespace std::string_literals;

// Headers hold the counts and lengths, so the first and the last bytes are hit more often than the others.
int somePlace(const std::string& bytes, Dice& dice) {
    const int last = std::ssize(bytes) - 1;
    // 40% of the places fall near the start; of the rest, 15% fall in the last 25 bytes and the
    // others anywhere.
    if (dice.percent(40)) return dice.between(0, std::min(last, dice.oneOf(std::vector{6, 12, 64, 256})));
    return dice.between(dice.percent(15) ? std::max(last - 24, 0) : 0, last);
}

std::pair<std::size_t, std::size_t> someLine(const std::string& bytes, Dice& dice) {
    std::vector<std::size_t> starts{0};
    for (std::size_t i = 1; i < bytes.size(); ++i)
        if (bytes[i - 1] == '\n') starts.push_back(i);
    // The end of the file closes the list without a line of its own, hence the - 2 below. For
    // "a\r\nb\r\n" the starts are 0, 3 and 6, and the choices {0, 3} and {3, 3}, line ends
    // included.
    starts.push_back(bytes.size());
    const int n = dice.between(0, std::ssize(starts) - 2);
    return {starts[n], starts[n + 1] - starts[n]};
}

// Half of the time the length of the file is kept, and with it the columns and the offsets.
void put(std::string& bytes, std::size_t at, const std::string& text, Dice& dice) {
    // replace() takes no more than is left, so a text put near the end lengthens the file in
    // either case.
    bytes.replace(at, dice.percent(50) ? text.size() : 0, text);
}

void cut(std::string& bytes, Dice& dice) {
    bytes.resize(somePlace(bytes, dice));
}

void flipBits(std::string& bytes, Dice& dice) {
    for (int n = dice.between(1, 4); n > 0; --n) {
        const int at = somePlace(bytes, dice);
        bytes[at] ^= 1 << dice.between(0, 7);
    }
}

void scramble(std::string& bytes, Dice& dice) {
    const int at = somePlace(bytes, dice), end = std::min<int>(at + dice.between(1, 200), bytes.size());
    // Two times in five the filler is -1, which asks for a fresh random byte at each step; the
    // others repeat one value.
    const int filler = dice.oneOf(std::vector{-1, -1, 0, 32, 255});
    for (int i = at; i < end; ++i) bytes[i] = filler < 0 ? dice.between(0, 255) : filler;
}

void writtenNumber(std::string& bytes, Dice& dice) {
    std::string number = dice.oneOf({"0",
                                     "-1",
                                     "99",
                                     "255",
                                     "256",
                                     "1000",
                                     "10000",
                                     "-10001",
                                     "32767",
                                     "-32768",
                                     "65536",
                                     "2147483647",
                                     "-2147483648",
                                     "4294967296",
                                     "9223372036854775807",
                                     "99999999999999999999999",
                                     "1E308",
                                     "-1D999",
                                     "1E-320",
                                     "0.5",
                                     "-",
                                     ""});
    if (dice.percent(35)) number = std::to_string(dice.between(0, dice.percent(70) ? 25 : 700));
    const auto [line, length] = someLine(bytes, dice);
    const char* digits = "0123456789";
    // The search does not stop at the end of the line, so the number hit may stand further down.
    std::size_t at = bytes.find_first_of(digits, line + (dice.percent(40) ? 0 : dice.between(0, length - 1)));
    if (at == bytes.npos) at = line;
    // Mostly the whole run of digits gives way: with 256, "a12b" becomes "a256b". Where no digit
    // stands, the run is empty and the number is inserted. A run that reaches the end of the file
    // gives npos, and replace() then takes all that is left.
    bytes.replace(at, dice.percent(25) ? number.size() : bytes.find_first_not_of(digits, at) - at, number);
}

void binaryNumber(std::string& bytes, Dice& dice) {
    // The odd step can lead to bytes.size(), where replace() still works and appends.
    const int size = 1 << dice.between(0, 3), at = somePlace(bytes, dice) / 2 * 2 + dice.percent(25);
    // For size 2, sign is 0x8000 and sign - 1 is 0x7FFF, the two ends of a signed number. infinity
    // has the bits of an infinite double, infinity - 1 those of the largest finite one.
    const std::uint64_t sign = 1ull << (8 * size - 1), infinity = 0x7FFull << 52;
    const auto value =
        dice.oneOf(std::vector<std::uint64_t>{0, 1, 2, sign - 1, sign, ~0ull, infinity, infinity - 1});
    bytes.replace(at, size, support::samples::littleEndian(value, size));
}

// The bytes that mean something to a menu, a recorded answer, the voice or a path.
void controlBytes(std::string& bytes, Dice& dice) {
    // Without its suffix the first mark would be an empty text. An octal escape ends after three
    // digits, so "\00415" is the byte 4 followed by 15.
    static const std::vector<std::string> marks = {
        "\0"s,  "\1",   "\2",     "\3",    "\4",          "\5",     "\6",       "\r",     "\n",  "\r\n",
        "\x1A", "\x1B", "\xFF",   "≡",     "≡≡",          "≡≡≡",    "≡1",       "ƒ",      "ƒ1,", "ƒ99,",
        "ƒ-1,", ",",    ":",      "|",     "<",           ">",      "*",        "?",      "%",   "\"",
        "\\",   "/",    "\\..\\", "SWAP,", "≡99/99/9999", "≡25:61", "\2-10015", "\00415", " "};
    for (int n = dice.between(1, 4); n > 0; --n) {
        const int at = dice.percent(25) ? someLine(bytes, dice).first : somePlace(bytes, dice);
        put(bytes, at, dice.oneOf(marks), dice);
    }
}

void longLine(std::string& bytes, Dice& dice) {
    const int at = somePlace(bytes, dice), length = dice.oneOf(std::vector{9, 80, 260, 3000, 40000});
    bytes.insert(at, length, dice.oneOf("A9 .\\≡"));
}

void dropLine(std::string& bytes, Dice& dice) {
    const auto [start, length] = someLine(bytes, dice);
    bytes.erase(start, length);
}

void blankLine(std::string& bytes, Dice& dice) {
    const auto [start, length] = someLine(bytes, dice);
    // The line end stays, so later lines keep their numbers, while dropLine moves them up by one.
    bytes.replace(start, length, "\r\n");
}

void repeatLine(std::string& bytes, Dice& dice) {
    const auto [start, length] = someLine(bytes, dice);
    // At most 300 copies of 300 bytes are added, 90000 in all. A line cut short here loses its
    // line end, so its copies run into each other.
    const std::string line = bytes.substr(start, std::min<std::size_t>(length, 300));
    const std::size_t at = dice.percent(60) ? start : someLine(bytes, dice).first;
    for (int n = dice.oneOf(std::vector{1, 1, 2, 30, 300}); n > 0; --n) bytes.insert(at, line);
}

void bareLineFeeds(std::string& bytes, Dice&) {
    std::erase(bytes, '\r');
}

void empty(std::string& bytes, Dice&) {
    bytes.clear();
}

struct Mutator {
    const char* name;
    void (*apply)(std::string& bytes, Dice& dice);
    int weight;
};
constexpr Mutator mutators[] = {
    {"cut", cut, 5},
    {"flipped bits", flipBits, 5},
    {"scrambled", scramble, 3},
    {"written number", writtenNumber, 8},
    {"binary number", binaryNumber, 6},
    {"control bytes", controlBytes, 6},
    {"long line", longLine, 3},
    {"dropped line", dropLine, 2},
    {"blank line", blankLine, 2},
    {"repeated line", repeatLine, 3},
    {"bare line feeds", bareLineFeeds, 1},
    {"emptied", empty, 1},
};

const Mutator& someMutator(Dice& dice) {
    std::vector<const Mutator*> lots;
    // A mutator gets as many lots as its weight. The weights add up to 45, so a written number
    // comes up 8 times in 45.
    for (const Mutator& mutator : mutators) lots.insert(lots.end(), mutator.weight, &mutator);
    return *dice.oneOf(lots);
}

}  // namespace

std::string damageFile(const std::string& path, Dice& dice) {
    std::string bytes = launcher::readHostFile(path).value_or("");
    if (dice.percent(5)) {
        // The file has to go first, since a folder cannot take its path while it is there.
        std::filesystem::remove(path);
        if (dice.percent(35)) return "removed";
        support::writeHostFile(path + "/DENTRO.TXT", bytes);
        return "a folder in its place";
    }
    std::string done;
    do {
        // Applies in the first round only, because the loop ends once no bytes are left. Without
        // it the helpers would have no byte or line to choose.
        if (bytes.empty()) bytes = "\r\n";
        const Mutator& mutator = someMutator(dice);
        mutator.apply(bytes, dice);
        done += (done.empty() ? "" : ", ") + std::string(mutator.name);
    } while (!bytes.empty() && dice.percent(35));
    support::writeHostFile(path, bytes);
    return done;
}

}  // namespace damage
