// How soon the voice starts and stops. With --server the sound goes to the running PulseAudio, and is heard
// again with parec from the monitor of its default sink, which adds some milliseconds of its own.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <ctime>
#include <string_view>
#include <thread>
#include <vector>

#include "bench/figures.h"
#include "launcher/sound/output.h"

namespace {

using namespace launcher;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Without pauses, so that a stop always falls on sound.
constexpr std::string_view text = "la mamma e la nonna vanno a Milano a lavare la lana alla mia maniera";

std::atomic<Clock::time_point> firstHeard, lastHeard;

void hear(Samples samples) {
    if (std::ranges::none_of(samples, [](int sample) { return std::abs(sample) >= 64; })) return;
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
    const char* command[] = {"parec",        "--device=@DEFAULT_MONITOR@", "--format=s16le",
                             "--channels=1", "--latency-msec=2",           nullptr};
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

    if (server) kill(recorder, SIGTERM);
    const auto before = std::clock();
    std::this_thread::sleep_for(2s);
    bench::report("processor while silent", 100.0 * (std::clock() - before) / CLOCKS_PER_SEC / 2, "%", 0.5);
}
