// Code page 437, which every text inside the machine is written in, and its way to and from Unicode.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace machine::codepage {

// What the screen shows for a byte: control bytes are glyphs, 0 and 255 are blanks.
char32_t glyph(char byte);
std::optional<char> fromUnicode(char32_t character);

// Bytes below 128 pass unchanged.
std::string toUtf8(std::string_view text);
// Characters outside the code page, and broken sequences, become `substitute`.
std::string fromUtf8(std::string_view text, char substitute = '?');

}  // namespace machine::codepage
