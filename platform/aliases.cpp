#include "platform/aliases.h"

#include <algorithm>

#include "platform/codepage.h"
#include "platform/dos_path.h"

namespace machine::storage {
namespace {

constexpr std::string_view digits = "0123456789";

bool isAscii(std::string_view text) {
    return std::ranges::all_of(text, [](char c) { return c < 128; });
}

bool isLetterOrDigit(char c) {
    constexpr char firstAccented = 0x80, lastAccented = 0x9A;
    return (c >= '0' && c <= '9') || (capital(c) >= 'A' && capital(c) <= 'Z') ||
           (c >= firstAccented && c <= lastAccented);
}

std::string firstLetters(std::string_view hostText, std::size_t count) {
    // Most host names need no conversion, and none is made for them.
    const bool ascii = isAscii(hostText);
    const std::string converted = ascii ? std::string() : codepage::fromUtf8(hostText);
    std::string letters;
    for (const char c : ascii ? hostText : std::string_view(converted)) {
        if (letters.size() == count) break;
        if (isLetterOrDigit(c)) letters += capital(c);
    }
    return letters;
}

// A stem of one to eight characters, and an extension of up to three after a dot, if any.
bool hasShortShape(std::string_view name) {
    const std::size_t dot = std::min(name.find('.'), name.size());
    return dot != 0 && dot <= stemLength && name.size() != dot + 1 &&
           name.size() <= dot + 1 + extensionLength;
}

struct Number {
    std::uint64_t value;
    std::size_t width;
};

// The last number in the stem is added to the hash of the rest, so that the members of a series
// ("Capitolo 1", "Capitolo 2") never clash and are listed in their order.
Number firstNumber(std::string_view hostName, std::string_view stem) {
    // By hand: the library's search for any of a set of characters costs a call for each character.
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    std::size_t end = stem.size(), start = 0;
    while (end > 0 && !isDigit(stem[end - 1])) --end;
    for (start = end; start > 0 && isDigit(stem[start - 1]);) --start;
    if (end == 0) start = 0;
    std::uint64_t member = 0;
    for (const char c : stem.substr(start, end - start)) member = (member * 10 + (c - '0')) % 100'000;
    const std::uint64_t series = stableHash(hostName.substr(end), stableHash(hostName.substr(0, start)));
    return {series % 100'000 + member, end - start >= 5 ? 5u : 4u};
}

std::string alias(std::string_view hostName, int attempt) {
    const std::size_t dot = hostName.rfind('.');
    const bool hasExtension = dot != hostName.npos && dot > 0;
    const std::string_view stem = hasExtension ? hostName.substr(0, dot) : hostName;
    auto [value, width] = attempt == 0 ? firstNumber(hostName, stem)
                                       : Number{stableHash(hostName, attempt), attempt < 4 ? 5u : 7u};

    std::string name = firstLetters(stem, stemLength - width);
    const std::size_t letters = name.size();
    name.resize(letters + width);
    for (; width > 0; value /= 10) name[letters + --width] = digits[value % 10];
    if (!hasExtension) return name;
    const std::string extension = firstLetters(hostName.substr(dot + 1), extensionLength);
    if (!extension.empty()) name.append(1, '.').append(extension);
    return name;
}

}  // namespace

std::uint64_t stableHash(std::string_view bytes, std::uint64_t seed) {
    // FNV-1a, with the high half folded into the weaker low one.
    std::uint64_t hash = 0xCBF29CE484222325 + seed * 0x9E3779B97F4A7C15;
    for (const char c : bytes) hash = (hash ^ c) * 0x100000001B3;
    return hash ^ (hash >> 32);
}

std::string fittingName(std::string_view hostName) {
    const bool ascii = isAscii(hostName);
    // A name that is too long is told before any copy of it.
    if (ascii && !hasShortShape(hostName)) return {};
    std::string name = ascii ? std::string(hostName) : codepage::fromUtf8(hostName);
    if (!hasShortShape(name)) return {};
    if (!ascii && codepage::toUtf8(name) != hostName) return {};
    const std::size_t dot = std::min(name.find('.'), name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (i != dot && !isNameCharacter(name[i])) return {};
        name[i] = capital(name[i]);
    }
    return isNullDevice(name) ? std::string() : name;
}

std::string dosNameFor(std::string_view hostName, int attempt) {
    std::string name = fittingName(hostName);
    if (name.empty()) return alias(hostName, attempt);
    return attempt == 0 ? name : alias(hostName, attempt - 1);
}

}  // namespace machine::storage
