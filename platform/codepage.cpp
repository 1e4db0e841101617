/*
 * Two tables indexed straight from the byte drive both directions here: one gives the glyphs of
 * bytes 0 to 31, the other the characters of bytes 128 to 255. The way to UTF-8 and back uses the
 * upper table alone, so control bytes keep their meaning in text and are pictures only through
 * glyph(). The arithmetic needs plain char to be unsigned.
 */
#include "platform/codepage.h"

namespace machine::codepage {
namespace {

constexpr std::u32string_view controlGlyphs = U" ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼";
constexpr std::u32string_view upperHalf =
    U"ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
    U"└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0";
static_assert(controlGlyphs.size() == 32 && upperHalf.size() == 128);

bool continues(char byte) {
    return (byte & 0xC0) == 0x80;
}

}  // namespace

char32_t glyph(char byte) {
    // The control table goes by the byte itself and the upper one by byte - 128: 0x82 reads entry
    // 2, é.
    if (byte < 32) return controlGlyphs[byte];
    if (byte == 127) return U'⌂';
    if (byte == 255) return U' ';
    return byte < 128 ? byte : upperHalf[byte - 128];
}

std::optional<char> fromUnicode(char32_t character) {
    if (character < 128) return static_cast<char>(character);
    // A found index is the byte less 128: è is entry 10, hence 138 or 0x8A.
    const auto index = upperHalf.find(character);
    if (index == std::u32string_view::npos) return std::nullopt;
    return static_cast<char>(128 + index);
}

std::string toUtf8(std::string_view text) {
    std::string result;
    for (const char byte : text) {
        if (byte < 128) {
            result += byte;
            continue;
        }
        const char32_t character = upperHalf[byte - 128];
        // Two bytes hold 11 bits and three hold 16, enough for the whole table: é (U+00E9) gives
        // C3 A9, ░ (U+2591) gives E2 96 91.
        if (character < 0x800) {
            result += static_cast<char>(0xC0 | character >> 6);
        } else {
            result += static_cast<char>(0xE0 | character >> 12);
            result += static_cast<char>(0x80 | (character >> 6 & 0x3F));
        }
        result += static_cast<char>(0x80 | (character & 0x3F));
    }
    return result;
}

std::string fromUtf8(std::string_view text, char substitute) {
    std::string result;
    for (std::size_t i = 0; i < text.size();) {
        const char lead = text[i++];
        if (lead < 128) {
            result += lead;
            continue;
        }
        // The number of continuation bytes still to come; -1 marks a stray one, which becomes a
        // substitute by itself.
        int missing = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
        char32_t character = missing > 0 ? lead & (0x3F >> missing) : 0;
        for (; missing > 0 && i < text.size() && continues(text[i]); --missing) {
            character = character << 6 | (text[i++] & 0x3F);
        }
        // A sequence cut short leaves `missing` above 0. Characters below 128 are refused too,
        // since they came in more bytes than they need, as C1 81 for "A".
        result += missing == 0 && character >= 128 ? fromUnicode(character).value_or(substitute) : substitute;
    }
    return result;
}

}  // namespace machine::codepage
