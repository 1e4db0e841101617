// The voice and the tones: silent, recorded under a virtual clock, and played.
#include "launcher/sound.h"

#include <gmock/gmock.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <mutex>
#include <set>
#include <thread>

#include "launcher/sound/output.h"
#include "launcher/sound/wording.h"
#include "tests/support/sound_card.h"

namespace {

using namespace launcher;
using Wave = std::vector<std::int16_t>;

// The words start at characters 0, 7, 9, 16, 24 and 31, and the expected positions below depend on
// that. Lengths count characters, not bytes: the accented letters take two bytes each in UTF-8.
constexpr std::string_view sentence = "perché è così   lontana questa città";
constexpr int sentenceLength = 36;

// The mean absolute sample, so that waves of different lengths can be compared. The wave must not
// be empty, or the division gives no number.
double loudness(const Wave& wave) {
    double sum = 0;
    for (const int sample : wave) sum += std::abs(sample);
    return sum / wave.size();
}

// The frequency at which the wave best repeats itself.
int pitchOf(const Wave& wave) {
    // Each lag is scored by multiplying the wave with itself shifted by that many samples, and the
    // highest sum marks the period. The lags cover pitches from about 450 Hz down to 60 Hz. On
    // equal scores the shorter lag stays, and a silent wave leaves the lag at 1.
    int bestLag = 1;
    double best = 0;
    for (int lag = sampleRate / 450; lag < sampleRate / 60; ++lag) {
        double likeness = 0;
        for (std::size_t i = 0; i + lag < wave.size(); ++i) likeness += wave[i] * wave[i + lag];
        if (likeness > best) std::tie(best, bestLag) = std::pair(likeness, lag);
    }
    // An integer division, so the pitch is cut to whole hertz and can only take values that belong
    // to whole-sample periods.
    return sampleRate / bestLag;
}

// Every test here drives a recording by moving "now" by hand, since the sound reads its time from
// the clock member. Each start() uses the same path, so heard() gives the samples of the latest
// recording.
class Recording : public testing::Test {
protected:
    ~Recording() override { unlink(path.c_str()); }

    std::unique_ptr<Sound> start() { return recordedSound(path, clock); }

    // Expects a 44-byte header with the size of the sample data at byte 40, and checks that this
    // size agrees with the file. Tests also call it while the sound still exists, so the header
    // must be right at that moment too and not only after closing. A file too short for the size
    // field makes at() throw.
    Wave heard() const {
        std::ifstream file(path, std::ios::binary);
        const std::string bytes(std::istreambuf_iterator<char>(file), {});
        std::uint32_t dataSize = 0;
        std::memcpy(&dataSize, &bytes.at(40), 4);
        EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
        EXPECT_EQ(dataSize, bytes.size() - 44);
        Wave wave((bytes.size() - 44) / 2);
        std::copy(bytes.begin() + 44, bytes.end(), reinterpret_cast<char*>(wave.data()));
        return wave;
    }

    // The sound is a temporary that is destroyed at the end of the first statement, before the
    // file is read. The clock does not move meanwhile, yet the whole text must be in the
    // recording.
    Wave spoken(std::string_view text, const VoiceSettings& voice = {}) {
        start()->say(text, voice);
        return heard();
    }

    // The process number keeps test processes that run at the same time from sharing a file.
    const std::string path = testing::TempDir() + "navro-" + std::to_string(getpid()) + ".wav";
    double now = 1000;
    const TimeSource clock = [this] { return now; };
};

TEST_F(Recording, ThePositionFollowsTheWordsAndStaysWhereAStopLeftIt) {
    for (const auto& sound : {silentSound(clock), start()}) {
        sound->say("prima", {});
        sound->say(sentence, {});
        std::set<int> positions;
        for (; sound->remaining() > 0; now += 0.01) positions.insert(sound->charactersSpoken());
        // Sampled every 10 ms, the position may only be the start of a word of the second text.
        // The 5 that would belong to "prima" must not appear. Position 7, the one-letter word "è",
        // may be seen or not, so it is only in the larger set.
        EXPECT_THAT(positions, testing::IsSupersetOf({0, 9, 16, 24, 31}));
        EXPECT_THAT(positions, testing::IsSubsetOf({0, 7, 9, 16, 24, 31}));
        EXPECT_EQ(sound->charactersSpoken(), sentenceLength);

        sound->say(sentence, {});
        while (sound->charactersSpoken() < 16) now += 0.01;
        // The loop above ends at the start of "lontana", character 16. The position must still be
        // 16 ten seconds later, instead of running on with the clock.
        sound->stop();
        EXPECT_EQ(sound->remaining(), 0);
        now += 10;
        EXPECT_EQ(sound->charactersSpoken(), 16);

        // Moving the clock by exactly what remaining() returned must leave zero, with no rounding
        // residue, or a caller waiting this way would never finish.
        sound->tone(440, 1 / 18.2);
        now += sound->remaining();
        EXPECT_EQ(sound->remaining(), 0);
    }
}

// The timeline is 0.2 s of speech, a stop, 0.3 s of nothing and a 0.5 s tone: one second in all.
// The rest of the sentence and the 2000 Hz tone were discarded and must leave no trace.
TEST_F(Recording, HoldsWhatWasHeardAndNotWhatAStopDiscarded) {
    const auto sound = start();
    sound->say(sentence, {});
    sound->tone(2000, 1);
    now += 0.2;
    sound->stop();
    now += 0.3;
    sound->tone(441, 0.5);
    const Wave wave = heard();
    ASSERT_NEAR(duration(wave), 1, 0.001);
    EXPECT_GE(std::abs(wave[0]), 64) << "leading silence";
    EXPECT_EQ(loudness({wave.begin() + sampleRate / 5, wave.begin() + sampleRate / 2}), 0);
    EXPECT_EQ(pitchOf({wave.begin() + sampleRate / 2, wave.end()}), 441);

    // An idle hour must not be written out as an hour of silence: the whole recording stays under
    // five seconds.
    now += 3600;
    sound->tone(441, 0.5);
    EXPECT_LT(duration(heard()), 5);
}

TEST_F(Recording, SpeakersRateAndVolumeDiffer) {
    // A set drops equal values, so five entries prove five distinct pitches. It is also sorted, so
    // comparing neighbours is enough: above a voice at 100 Hz the next must exceed 110.
    std::set<int> pitches;
    for (int speaker = 0; speaker < 5; ++speaker)
        pitches.insert(pitchOf(spoken("mamma", {.speaker = speaker, .intonation = 0})));
    ASSERT_EQ(pitches.size(), 5u);
    for (auto pitch = std::next(pitches.begin()); pitch != pitches.end(); ++pitch)
        EXPECT_GT(*pitch, *std::prev(pitch) * 1.1) << testing::PrintToString(pitches);

    const Wave normal = spoken(sentence);
    EXPECT_LT(spoken(sentence, {.wordsPerMinute = 350}).size(), normal.size() * 0.65);
    EXPECT_LT(loudness(spoken(sentence, {.volume = 40})), loudness(normal) * 0.5);
}

TEST_F(Recording, NothingInATextIsACommand) {
    const double plain = duration(spoken("uno due"));
    EXPECT_GT(duration(spoken("uno <!-- una frase intera --> due")), plain + 0.5);
    EXPECT_GT(duration(spoken("uno [[_____]] due")), plain);
    // The length is passed explicitly because the text holds a zero byte. It must neither end the
    // text nor join the two words, so the duration matches that of "uno due".
    EXPECT_NEAR(duration(spoken(std::string_view("uno\0due", 7))), plain, 0.05);
    // The literal is split because "\10" would be read as a single octal escape.
    EXPECT_GT(loudness(spoken("\1"
                              "0A uno due")),
              500)
        << "the library's command for volume 0";
}

TEST(Wording, NumbersAndFormulasKeepTheirMeaning) {
    // A point is put into words where it would otherwise be lost, while a final full stop stays:
    // "1.234." becomes "1 punto 234.". The long decimals after a comma are also spelt out, but
    // "2,5" is left alone. The last row lists forms that must pass unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {" .25.", " 0 punto 25."},
        {"-.5", "-0 punto 5"},
        {"1.234.", "1 punto 234."},
        {"2,5 0,3333333333", "2,5 0 virgola 3333333333"},
        {"5-3^(2)", "5 trattino 3 elevato (2)"},
        {"1.500 1.234.567 6.22 A.123 ...5 -3 e-mail", "1.500 1.234.567 6.22 A.123 ...5 -3 e-mail"}};
    for (const auto& [written, worded] : cases) EXPECT_EQ(Wording(written).text(), worded);

    const Wording wording("è 5-3 x");
    // size() counts the closing zero, so this asks about index 15 of "è 5 trattino 3 x", which is
    // the x. In the original "è 5-3 x" that is character 6. The plain "e" keeps the count in
    // characters, as "è" would add a byte.
    EXPECT_EQ(wording.origin(std::size("e 5 trattino 3")), 6);
    EXPECT_EQ(wording.originalLength(), 7);
}

TEST_F(Recording, AFileThatCannotBeWrittenIsRefused) {
    EXPECT_THROW(recordedSound("/nonexistent/a.wav", clock), std::runtime_error);
    // /dev/full opens normally, so the refusal requires that something is written to the file as
    // early as its creation.
    EXPECT_THROW(recordedSound("/dev/full", clock), std::runtime_error);
}

// What the test and the playing side share. The fields are atomic because the test reads them
// while sound is being written. A secondsAtDiscard of -1 means that no discard has happened yet,
// and holding "stuck" makes the next write block.
struct Ear {
    std::atomic<double> seconds = 0, secondsAtDiscard = -1;
    std::mutex stuck;
};

// A device that accepts samples at once and only adds up their duration. It gives no pacing of its
// own, so remaining() cannot rely on it to keep time.
class Loudspeaker : public AudioOutput {
public:
    explicit Loudspeaker(std::shared_ptr<Ear> ear) : ear_(std::move(ear)) {}
    bool open() override { return true; }
    void write(Samples samples) override {
        const std::lock_guard lock(ear_->stuck);
        ear_->seconds += duration(samples);
    }
    void discard() override { ear_->secondsAtDiscard = ear_->seconds.load(); }

private:
    std::shared_ptr<Ear> ear_;
};

// It has no time limit, so a condition that never turns false hangs the test instead of failing
// it.
void sleepWhile(const std::function<bool()>& condition) {
    while (condition()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

TEST(Playing, AStopDiscardsTheDevicesBufferAndTheQueue) {
    const auto ear = std::make_shared<Ear>();
    const auto sound = playedSound(std::make_unique<Loudspeaker>(ear));
    std::string text;
    for (int i = 0; i < 100; ++i) text += "parola, ";
    sound->say(text, {});
    sound->tone(440, 30);
    EXPECT_GT(sound->remaining(), 30);
    sleepWhile([&] { return sound->charactersSpoken() == 0; });
    sound->stop();
    EXPECT_EQ(sound->remaining(), 0);
    // Each "parola, " is eight characters, so any word starts at a multiple of 8. A position below
    // 400 of 800 shows that the stop came early in the text.
    EXPECT_EQ(sound->charactersSpoken() % 8, 0);
    EXPECT_LT(sound->charactersSpoken(), 400);

    sound->say("sì", {});
    sleepWhile([&] { return sound->remaining() > 0; });
    EXPECT_EQ(sound->charactersSpoken(), 2);
    ASSERT_GT(ear->secondsAtDiscard, 0);
    // Only "sì" may reach the device after the discard, between 0.1 and 0.6 s. Anything left of
    // the text or of the 30 s tone would go far beyond that.
    EXPECT_NEAR(ear->seconds - ear->secondsAtDiscard, 0.35, 0.25);
}

TEST(Playing, AStuckDeviceHoldsNothingUpAndIsUsedAgainWhenItRecovers) {
    const auto ear = std::make_shared<Ear>();
    const auto sound = playedSound(std::make_unique<Loudspeaker>(ear));
    {
        // While the test holds this lock the device's write cannot return. The time left must
        // still run down to zero, and a second say must return at once with nothing left to wait
        // for. The block has to end before the wait for the discard, which comes once the device
        // is free.
        const std::lock_guard lock(ear->stuck);
        sound->say(sentence, {});
        sleepWhile([&] { return sound->remaining() > 0; });
        sound->say(sentence, {});
        EXPECT_EQ(sound->remaining(), 0);
    }
    sleepWhile([&] { return ear->secondsAtDiscard < 0; });
    sound->tone(440, 0.2);
    sleepWhile([&] { return sound->remaining() > 0; });
    // Just the 0.2 s tone follows the discard, so neither sentence is played late.
    EXPECT_NEAR(ear->seconds - ear->secondsAtDiscard, 0.2, 0.001);
}

TEST(Playing, FindsTheSoundCardOrQuietlyNone) {
    support::SoundCard card;
    for (const auto& entry : card.environment())
        setenv(entry.substr(0, entry.find('=')).c_str(), &entry[entry.find('=') + 1], true);
    // Copied into a string because the setenv that follows may invalidate the pointer that getenv
    // returned.
    const std::string configuration = getenv("ALSA_CONFIG_PATH");

    setenv("ALSA_CONFIG_PATH", "/nonexistent", true);
    // ALSA reports its errors on standard error by default. A machine without a sound card must
    // give a null result and print nothing.
    testing::internal::CaptureStderr();
    const bool found = playedSound() != nullptr;
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(found);

    setenv("ALSA_CONFIG_PATH", configuration.c_str(), true);
    const auto sound = playedSound();
    ASSERT_TRUE(sound);
    sound->say(sentence, {});
    EXPECT_TRUE(card.awaitSound(20));
}

}  // namespace
