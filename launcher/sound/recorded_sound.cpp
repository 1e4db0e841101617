// Sound goes into the file as soon as it is queued, and a stop cuts off what the clock has not reached.
// So the file is whole at any moment, however the launcher ends.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "launcher/output_file.h"
#include "launcher/sound/synthesis.h"

namespace launcher {
namespace {

// A longer pause is shortened, or an idle hour would fill the disk.
constexpr double longestPause = 2;

// bytes_ counts the sample data alone, without the header, and is also where the next append
// lands.
class WavFile {
public:
    // A failed open ends here too, since no header can be written to a negative descriptor. The
    // destructor does not run when a constructor throws, hence the close.
    explicit WavFile(const std::string& path) : descriptor_(openOutputFile(path, O_NONBLOCK)) {
        if (writeHeader()) return;
        if (descriptor_ >= 0) close(descriptor_);
        throw std::runtime_error("Impossibile scrivere il file audio " + path);
    }
    WavFile(const WavFile&) = delete;
    ~WavFile() { close(descriptor_); }

    bool empty() const { return bytes_ == 0; }

    // With the disk or the format full, the recording ends and the machine goes on.
    void append(Samples samples) {
        const std::int64_t size = samples.size_bytes();
        // Once full_ is set, nothing more is written. A short write counts as full too, and bytes_
        // stays put, so the header never covers a partial piece.
        full_ = full_ || bytes_ + size > mostBytes ||
                pwrite(descriptor_, samples.data(), size, headerSize + bytes_) != size;
        if (!full_) bytes_ += size;
    }

    void cutLast(double seconds) {
        // The recorder's clock runs on past a full file, so a time counted back from its end would
        // cut the wrong samples.
        if (full_) return;
        // Rounding to samples before doubling keeps bytes_ even: 0.5 s is 11025 samples, or 22050
        // bytes.
        bytes_ -= std::min<std::int64_t>(bytes_, 2 * std::llround(seconds * sampleRate));
        full_ = ftruncate(descriptor_, headerSize + bytes_) != 0;
    }

    bool writeHeader() {
        constexpr int pcm = 1, channels = 1, bytesPerSample = 2;
        const std::string header = "RIFF" + field(headerSize - 8 + bytes_, 4) + "WAVEfmt " + field(16, 4) +
                                   field(pcm, 2) + field(channels, 2) + field(sampleRate, 4) +
                                   field(sampleRate * bytesPerSample, 4) + field(bytesPerSample, 2) +
                                   field(8 * bytesPerSample, 2) + "data" + field(bytes_, 4);
        return pwrite(descriptor_, header.data(), header.size(), 0) == headerSize;
    }

private:
    static constexpr std::int64_t headerSize = 44, mostBytes = UINT32_MAX - headerSize;

    // Lowest byte first, as the format wants: 22050 is 0x5622 and gives 22 56 00 00.
    static std::string field(std::int64_t value, int size) {
        std::string bytes;
        for (; size > 0; --size, value >>= 8) bytes += static_cast<char>(value);
        return bytes;
    }

    int descriptor_;
    std::int64_t bytes_ = 0;
    bool full_ = false;
};

class RecordedSound : public Sound {
public:
    RecordedSound(const std::string& path, TimeSource time) : file_(path), time_(std::move(time)) {
        loadVoice();
    }

    void say(std::string_view text, const VoiceSettings& voice) override {
        recordPause();
        words_.clear();
        synthesize(text, voice, [&](Samples samples, std::span<const Word> words) {
            // end_ is still the start of this piece, so the words must be added before record
            // moves it on.
            for (const auto& word : words) words_.add({end_ + word.time, word.charactersBefore});
            record(samples);
            return true;
        });
        file_.writeHeader();
    }

    void tone(int hertz, double seconds) override {
        recordPause();
        record(toneSamples(hertz, seconds));
        file_.writeHeader();
    }

    void stop() override {
        const double now = time_();
        if (now >= end_) return;
        // With 3 s queued at 10, a stop at 11 finds end_ at 13 and cuts the last 2 s.
        file_.cutLast(end_ - now);
        file_.writeHeader();
        words_.dropAfter(now);
        end_ = now;
    }

    double remaining() override { return secondsUntil(end_, time_()); }
    int charactersSpoken() override { return words_.charactersAt(time_()); }

private:
    void record(Samples samples) {
        file_.append(samples);
        end_ += duration(samples);
    }

    void recordPause() {
        const double now = time_();
        if (now <= end_) return;
        // Silence is a tone of 0 hertz. None is written ahead of the first sound; ten idle seconds
        // later on become two in the file.
        if (!file_.empty()) file_.append(toneSamples(0, std::min(now - end_, longestPause)));
        end_ = now;
    }

    WavFile file_;
    TimeSource time_;
    // A time on the clock, not a place in the file, where long pauses are shorter. It must be
    // declared after time_, which it calls.
    double end_ = time_();
    WordTimes words_;
};

}  // namespace

std::unique_ptr<Sound> recordedSound(const std::string& wavFile, TimeSource time) {
    return std::make_unique<RecordedSound>(wavFile, std::move(time));
}

}  // namespace launcher
