/*
 * Turns a text into pieces of samples with word times through espeak-ng, and computes tones
 * without it. loadVoice must have succeeded before synthesize, which sets the voice, hands over
 * the reworded text and waits while a C callback passes the samples to the listener, by way of an
 * Utterance on its stack. The current speaker and the library's state are global and unlocked, so
 * texts must come one at a time.
 */
#include "launcher/sound/synthesis.h"

#include <espeak-ng/espeak_ng.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>
#include <utility>

#include "launcher/sound/host_audio.h"
#include "launcher/sound/wording.h"

namespace launcher {
namespace {

// Far apart in pitch, and without the echo that some variants add.
constexpr const char* speakers[] = {"", "+f1", "+m8", "+Andrea", "+Alex"};
constexpr int pieceMilliseconds = 20;
constexpr int faintestAudible = 64;

int currentSpeaker = -1;

bool selectSpeaker(int speaker) {
    if (speaker == currentSpeaker) return true;
    // Found by its file, the language saves the library a walk through all the others.
    for (const std::string language : {"roa/it", "it"}) {
        // For speaker 1 this tries roa/it+f1, then it+f1. When neither can be set, currentSpeaker
        // stays as it was, so the next text tries again.
        if (espeak_ng_SetVoiceByName((language + speakers[speaker]).c_str()) != ENS_OK) continue;
        currentSpeaker = speaker;
        return true;
    }
    return false;
}

void applySettings(const VoiceSettings& voice) {
    selectSpeaker(std::clamp<int>(voice.speaker, 0, std::size(speakers) - 1));
    // From its maximum on, the library speeds up finished sound, and the times of the words no longer hold.
    const int rate = std::clamp(voice.wordsPerMinute, espeakRATE_MINIMUM, espeakRATE_MAXIMUM - 1);
    espeak_ng_SetParameter(espeakRATE, rate, false);
    espeak_ng_SetParameter(espeakPITCH, std::clamp(voice.pitch, 0, 99), false);
    espeak_ng_SetParameter(espeakRANGE, std::clamp(voice.intonation, 0, 99), false);
    espeak_ng_SetParameter(espeakVOLUME, std::clamp(voice.volume, 0, 200), false);
}

struct Utterance {
    const Listener& listener;
    const Wording& wording;
    double produced = 0;  // seconds, trimmed silence included
    bool audible = false;
    bool abandoned = false;

    void receive(Samples samples, const espeak_EVENT* events) {
        if (!audible) {
            const auto first =
                std::ranges::find_if(samples, [](int s) { return std::abs(s) >= faintestAudible; });
            produced += duration({samples.begin(), first});
            samples = {first, samples.end()};
            audible = !samples.empty();
        }
        std::vector<Word> words;
        // The library gives times in milliseconds from the start of the text: 250 with 0.2 s
        // produced is 0.05 s into this piece. A word that began in the trimmed silence is moved to
        // 0. Text positions count from 1, origins from 0.
        for (auto event = events; event->type != espeakEVENT_LIST_TERMINATED; ++event)
            if (event->type == espeakEVENT_WORD)
                words.push_back(
                    {std::clamp(event->audio_position / 1000.0 - produced, 0.0, duration(samples)),
                     wording.origin(event->text_position - 1)});
        produced += duration(samples);
        abandoned = !listener(samples, words);
    }
};

// Samples are null at the end of the synthesis. A result other than 0 makes the library stop.
int receiveFromLibrary(short* samples, int count, espeak_EVENT* events) {
    auto& utterance = *static_cast<Utterance*>(events->user_data);
    if (samples && !utterance.abandoned) utterance.receive({samples, samples + count}, events);
    return utterance.abandoned;
}

// Kept apart from loading, because even in this mode the library calls on the sound server, which may be
// slow.
void startRetrieval() {
    static bool started = false;
    if (std::exchange(started, true)) return;
    const SignalsBlocked blocked;
    espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, pieceMilliseconds, nullptr);
    espeak_SetSynthCallback(receiveFromLibrary);
}

}  // namespace

void loadVoice() {
    if (currentSpeaker >= 0) return;
    configureSoundLibraries();
    const SignalsBlocked blocked;
    espeak_ng_InitializePath(nullptr);
    // Selecting speaker 0, the plain voice, also proves that the Italian one is there. On failure
    // currentSpeaker stays at -1, and a later call starts again.
    if (espeak_ng_Initialize(nullptr) != ENS_OK || !selectSpeaker(0))
        throw std::runtime_error("La voce italiana di espeak-ng non è installata.");
}

void synthesize(std::string_view text, const VoiceSettings& voice, const Listener& listener) {
    startRetrieval();
    applySettings(voice);
    const Wording wording(text);
    Utterance utterance{listener, wording};
    espeak_ng_Synthesize(wording.text().c_str(), wording.text().size() + 1, 0, POS_CHARACTER, 0,
                         espeakCHARS_UTF8, nullptr, &utterance);
    // Its time is 0 because it follows the last sample. An abandoned text gets no such word, and
    // so never counts as heard to its end.
    const Word end{0, wording.originalLength()};
    if (!utterance.abandoned) listener({}, {&end, 1});
}

std::vector<std::int16_t> toneSamples(int hertz, double seconds) {
    constexpr double amplitude = 6000, fadeSamples = 20, longest = 60;
    constexpr int highestHarmonic = 9;
    std::vector<std::int16_t> samples(std::lround(std::clamp(seconds, 0.0, longest) * sampleRate));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // Nearly a square wave: a small loudspeaker could not sound a low sine.
        double wave = 0;
        // Odd harmonics stay below half the sample rate, as higher ones would fold back into false
        // tones: 2000 Hz keeps 1, 3 and 5, since 7 would need 14000 Hz and the limit is 11025.
        for (int harmonic = 1; harmonic <= highestHarmonic && hertz < sampleRate / 2 / harmonic;
             harmonic += 2)
            wave += std::sin(2 * std::numbers::pi * hertz * harmonic * i / sampleRate) / harmonic;
        // Ramps of 20 samples, starting and ending at 1/20, avoid a click at either end.
        const double fade = std::min(1.0, std::min(i + 1, samples.size() - i) / fadeSamples);
        // Even with all five harmonics at their peak together, 6000 times 1.79 is about 10700,
        // which fits in 16 bits.
        samples[i] = static_cast<std::int16_t>(amplitude * fade * wave);
    }
    return samples;
}

}  // namespace launcher
