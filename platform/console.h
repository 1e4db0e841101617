// A program's standard output and input: the screen as a teletype and the keyboard, unless redirected.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace machine::console {

// CR, LF, tab and backspace move the cursor; other control bytes are glyphs. False on a full disk.
bool write(std::string_view text);
// The text and CR LF.
bool writeLine(std::string_view text = {});
// Always to the screen, also when the output is redirected.
void writeError(std::string_view line);

bool inputRedirected();
// One byte: of the redirected input (nothing at its end), or of the next key, which it waits for.
std::optional<char> readCharacter();

// While this is on, the machine itself speaks each line of output; a key cuts the line short.
void setSpoken(bool spoken);
bool isSpoken();

}  // namespace machine::console
