// How soon the voice starts and stops. With --server the sound goes to the running PulseAudio, and is heard
// again with parec from the monitor of its default sink, which adds some milliseconds of its own. A server
// log at debug level, given after --server, also counts the times that the stream ran dry in the middle of
// a long text while every processor is busy.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

#include "bench/figures.h"
#include "launcher/sound/output.h"
#include "launcher/sound/synthesis.h"

namespace {

using namespace launcher;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Without pauses, so that a stop always falls on sound.
constexpr std::string_view text = "la mamma e la nonna vanno a Milano a lavare la lana alla mia maniera";

std::atomic<Clock::time_point> firstHeard, lastHeard;

constexpr int faintestAudible = 64;

bool audible(int sample) {
    return std::abs(sample) >= faintestAudible;
}

// Every sample heard while `recording` is set, each with the moment at which it came out.
struct Recording {
    std::mutex mutex;
    bool recording = false;
    std::vector<std::pair<Clock::time_point, std::int16_t>> samples;
} heard;

void record(Samples samples) {
    const auto end = Clock::now();
    const std::lock_guard lock(heard.mutex);
    if (!heard.recording) return;
    for (std::size_t i = 0; i < samples.size(); ++i)
        heard.samples.emplace_back(
            end - std::chrono::nanoseconds(std::int64_t(1e9 * (samples.size() - i) / sampleRate)),
            samples[i]);
}

void hear(Samples samples) {
    record(samples);
    if (std::ranges::none_of(samples, audible)) return;
    lastHeard = Clock::now();
    if (firstHeard.load() == Clock::time_point{}) firstHeard = lastHeard.load();
}

// Blocks as a device with a buffer of 30 ms does, which sounds until it is told to discard.
class Probe : public AudioOutput {
public:
    bool open() override { return true; }
    void write(Samples samples) override {
        end_ = std::max(end_, Clock::now()) + std::chrono::nanoseconds(std::int64_t(1e9 * duration(samples)));
        std::this_thread::sleep_until(end_ - 30ms);
        hear(samples);
    }
    void discard() override { lastHeard = end_ = std::min(end_, Clock::now()); }

private:
    Clock::time_point end_;
};

pid_t listenToServer() {
    const char* command[] = {"parec",        "--device=@DEFAULT_MONITOR@", "--format=s16le", "--channels=1",
                             "--rate=22050", "--latency-msec=2",           nullptr};
    int ends[2];
    pid_t recorder = 0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (pipe2(ends, O_CLOEXEC) != 0 ||
        posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO) != 0 ||
        posix_spawnp(&recorder, command[0], &actions, nullptr, const_cast<char**>(command), environ) != 0)
        return 0;
    std::thread([from = ends[0]] {
        std::int16_t samples[4096];
        for (ssize_t size; (size = read(from, samples, sizeof samples)) > 0;)
            hear({samples, samples + size / 2});
    }).detach();
    std::this_thread::sleep_for(2500ms);  // an idle sink finishes its long buffer first
    return recorder;
}

double since(Clock::time_point start, Clock::time_point end) {
    return std::chrono::duration<double, std::milli>(end - start).count();
}

// Lets the text sound for a while, and returns the milliseconds from `start` to its first sample.
double timeToSound(Sound& sound, Clock::time_point start, int speaker) {
    firstHeard = Clock::time_point{};
    sound.say(text, {.speaker = speaker});
    std::this_thread::sleep_for(150ms + speaker * 7ms);
    return firstHeard.load() == Clock::time_point{} ? 999 : since(start, firstHeard);
}

double timeToSilence(Sound& sound) {
    const auto start = Clock::now();
    sound.stop();
    std::this_thread::sleep_for(100ms);
    return since(start, lastHeard);
}

void reportSpread(const std::string& what, std::vector<double> times, double target) {
    std::ranges::sort(times);
    bench::report((what + ", median").c_str(), times[times.size() / 2], "ms", target);
    bench::report((what + ", 9 times in 10").c_str(), times[times.size() * 9 / 10], "ms", target);
}

// A stop falls on a text said softly, and is followed by a loud word, as the next item of a menu is. Each
// sample is told to be one or the other by its loudness alone.
constexpr VoiceSettings soft{.volume = 3}, loud{.volume = 200};
constexpr std::string_view next = "avanti";

struct Interrupted {
    Clock::time_point stop;
    decltype(Recording::samples) heard;
};

// Stops the text while it sounds and says the next.
Interrupted interrupt(Sound& sound, int round) {
    sound.say(text, soft);
    std::this_thread::sleep_for(150ms + (round % 7) * 3ms);
    {
        const std::lock_guard lock(heard.mutex);
        heard.samples.clear();
        heard.recording = true;
    }
    const auto stop = Clock::now();
    sound.stop();
    sound.say(next, loud);
    std::this_thread::sleep_for(150ms);
    sound.stop();
    std::this_thread::sleep_for(50ms);
    const std::lock_guard lock(heard.mutex);
    heard.recording = false;
    return {stop, std::move(heard.samples)};
}

std::vector<std::int16_t> synthesized(std::string_view words, const VoiceSettings& voice) {
    std::vector<std::int16_t> samples;
    synthesize(words, voice, [&](Samples piece, auto) {
        samples.insert(samples.end(), piece.begin(), piece.end());
        return true;
    });
    return samples;
}

// What the interruptions sounded like, in milliseconds from the stop: silence is the sample after the soft
// text's last, and what follows starts with the loud word's first. Synthesizes, so the player must be idle.
void reportInterruptions(const std::vector<Interrupted>& interruptions) {
    const auto softest = synthesized(text, soft), loudest = synthesized(next, loud);
    const int louder =
        2 * std::abs(*std::ranges::max_element(softest, {}, [](int s) { return std::abs(s); }));
    const auto loudFrom = std::ranges::find_if(loudest, [&](int s) { return std::abs(s) >= louder; });
    const auto lead = loudFrom - std::ranges::find_if(loudest, audible);
    std::vector<double> silences, followings;
    for (const auto& [stop, samples] : interruptions) {
        const auto loudAt =
            std::ranges::find_if(samples, [&](auto s) { return std::abs(s.second) >= louder; });
        const auto following = loudAt - std::min(lead, loudAt - samples.begin());
        auto silent = following;
        while (silent != samples.begin() && !audible(silent[-1].second) && silent[-1].first > stop) --silent;
        followings.push_back(following == samples.end() ? 999 : since(stop, following->first));
        silences.push_back(silent == samples.end() ? 999 : std::max(0.0, since(stop, silent->first)));
    }
    reportSpread("key during speech to silence", silences, 15);
    reportSpread("key during speech to the first sample of what follows", followings, 15);
}

// The lines of a file, none when there is no file.
std::vector<std::string> linesOf(const char* file) {
    std::ifstream input(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(input, line);) lines.push_back(line);
    return lines;
}

// A long text on a computer whose processors are all busy with other programs: how often did the server find
// no sound to play?
void underrunsUnderLoad(Sound& sound, const char* serverLog) {
    if (linesOf(serverLog).empty()) {
        std::printf("%s cannot be read\n", serverLog);
        return;
    }
    std::vector<pid_t> load;
    for (unsigned i = 0; i < std::max(2u, std::thread::hardware_concurrency()); ++i)
        if (const pid_t spinner = fork(); spinner == 0) {
            // A session of its own, as a program started elsewhere has, which the scheduler weighs apart.
            setsid();
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            for (;;) continue;
        } else if (spinner > 0)
            load.push_back(spinner);
    const std::size_t before = linesOf(serverLog).size();
    std::string story;
    for (int sentence = 0; sentence < 8; ++sentence) story += std::string(text) + ", ";
    sound.say(story, {});
    const auto start = Clock::now();
    std::this_thread::sleep_for(100ms);
    while (sound.remaining() > 0) std::this_thread::sleep_for(50ms);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    for (const pid_t spinner : load) kill(spinner, SIGKILL);
    for (const pid_t spinner : load) waitpid(spinner, nullptr, 0);
    std::this_thread::sleep_for(300ms);
    const auto lines = linesOf(serverLog);
    // The stream runs dry once at its end.
    const auto dry = std::count_if(
        lines.begin() + std::min(before, lines.size()), lines.end(),
        [](const std::string& line) { return line.find("Implicit underrun") != std::string::npos; });
    bench::report(("underruns in " + std::to_string(int(seconds)) + " s of speech, processors busy").c_str(),
                  std::max<double>(dry - 1, 0), "", 0);
}

}  // namespace

int main(int count, char** arguments) {
    const bool server = count > 1 && arguments[1] == std::string_view("--server");
    const pid_t recorder = server ? listenToServer() : 0;
    const auto start = Clock::now();
    const auto sound = playedSound(server ? soundCard() : std::make_unique<Probe>());
    if (!sound || (server && recorder == 0)) {
        if (recorder != 0) kill(recorder, SIGTERM);
        std::puts("--server needs a sound server and parec");
        return 1;
    }
    bench::report("loading the voice to its first audible sample", timeToSound(*sound, start, 0), "ms", 100);
    timeToSilence(*sound);

    std::vector<double> starts, stops;
    for (int round = 0; round < 40; ++round) {
        starts.push_back(timeToSound(*sound, Clock::now(), round % 5));
        stops.push_back(timeToSilence(*sound));
    }
    reportSpread("text to first audible sample, new speaker", starts, 5);
    reportSpread("stop to last sample", stops, 20);

    std::vector<Interrupted> interruptions;
    for (int round = 0; round < 40; ++round) interruptions.push_back(interrupt(*sound, round));
    reportInterruptions(interruptions);
    if (server && count > 2) underrunsUnderLoad(*sound, arguments[2]);

    if (server) kill(recorder, SIGTERM);
    const auto before = std::clock();
    std::this_thread::sleep_for(2s);
    bench::report("processor while silent", 100.0 * (std::clock() - before) / CLOCKS_PER_SEC / 2, "%", 0.5);
}
