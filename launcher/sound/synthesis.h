// Samples for a text, from libespeak-ng, and for a tone. The library serves one thread at a time.
#pragma once

#include <functional>
#include <span>
#include <vector>

#include "launcher/sound/output.h"
#include "launcher/sound/word_times.h"

namespace launcher {

// Throws std::runtime_error, with a line for the user, when the Italian voice is not installed.
void loadVoice();

// Takes the next piece of a text, with the words that begin in it, timed from the start of the piece.
// False abandons the text.
using Listener = std::function<bool(Samples samples, std::span<const Word> words)>;

// The first piece is audible from its first sample. The last is empty, and its word is the end of the text.
void synthesize(std::string_view text, const VoiceSettings& voice, const Listener& listener);

std::vector<std::int16_t> toneSamples(int hertz, double seconds);

}  // namespace launcher
