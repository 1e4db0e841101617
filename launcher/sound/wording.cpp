#include "launcher/sound/wording.h"

#include <algorithm>

namespace launcher {
namespace {

constexpr std::string_view digits = "0123456789";

bool among(char byte, std::string_view set) {
    return set.find(byte) != set.npos;
}

bool beginsCharacter(char byte) {
    return (byte & 0xC0) != 0x80;
}

std::size_t leadingDigits(std::string_view text) {
    return std::min(text.find_first_not_of(digits), text.size());
}

// The voice takes 1.234 for a thousand and more, but the suite writes decimals so, never with a last 0.
bool beforeThreeDecimals(std::string_view before, std::string_view after) {
    const bool laterPoint = after.size() > 4 && after[3] == '.' && among(after[4], digits);
    before = before.substr(0, before.find_last_not_of(digits) + 1);
    return leadingDigits(after) == 3 && after[2] != '0' && !laterPoint && !before.ends_with('.');
}

// Left to itself the voice says "five" for .5 and "five three" for 5-3 and 5^3, and it garbles many decimals
// after a comma.
std::string_view wordsFor(std::string_view text, std::size_t at) {
    const std::string_view after = text.substr(at + 1);
    const char byte = text[at], previous = at > 0 ? text[at - 1] : ' ', next = after.empty() ? ' ' : after[0];
    // Some control characters are commands to it.
    if (byte < ' ' || byte == 127) return " ";
    if (byte == '.' && among(next, digits)) {
        if (among(previous, " +-*/^(;=")) return "0 punto ";
        if (among(previous, digits) && beforeThreeDecimals(text.substr(0, at), after)) return " punto ";
    }
    if (byte == ',' && among(previous, digits) && leadingDigits(after) > 3) return " virgola ";
    const bool inFormula = among(previous, "0123456789)") && among(next, "0123456789(.");
    if (byte == '-' && inFormula) return " trattino ";
    if (byte == '^' && inFormula) return " elevato ";
    return text.substr(at, 1);
}

}  // namespace

Wording::Wording(std::string_view original) {
    int characters = 0;
    for (std::size_t at = 0; at < original.size(); ++at) {
        const std::string_view words = wordsFor(original, at);
        text_ += words;
        if (beginsCharacter(original[at])) origins_.insert(origins_.end(), words.size(), characters++);
    }
    origins_.push_back(characters);
}

int Wording::origin(int position) const {
    return origins_[std::clamp<int>(position, 0, origins_.size() - 1)];
}

}  // namespace launcher
