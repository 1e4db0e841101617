// How soon the voice starts and stops. With --server the sound goes to the running PulseAudio, and is heard
// again with parec from the monitor of its default sink. There a key is also pressed on the terminal of a
// real launcher while it speaks, idle and with every processor busy, and timed from the moment its bytes are
// written to the moment the sound that follows comes out of the server. A server log at debug level, given
// after --server, also counts the times that the stream ran dry in the middle of a long text while every
// processor is busy.
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string_view>
#include <thread>
#include <vector>

#include "bench/figures.h"
#include "launcher/sound/output.h"
#include "launcher/sound/synthesis.h"
#include "launcher/text.h"
#include "tests/support/host_files.h"
#include "tests/support/pseudo_terminal.h"
#include "tests/support/session.h"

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

// Every sample heard while `recording` is set, each with the moment at which the piece that holds it reached
// us: later than it left the server, never earlier.
struct Recording {
    std::mutex mutex;
    bool recording = false;
    std::vector<std::pair<Clock::time_point, std::int16_t>> samples;
} heard;

void record(Samples samples) {
    const auto end = Clock::now();
    const std::lock_guard lock(heard.mutex);
    if (!heard.recording) return;
    for (const auto sample : samples) heard.samples.emplace_back(end, sample);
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
    // The instrument must not be what a busy computer delays.
    const sched_param priority{.sched_priority = 1};
    sched_setscheduler(recorder, SCHED_RR, &priority);
    std::thread([from = ends[0], priority] {
        pthread_setschedparam(pthread_self(), SCHED_RR, &priority);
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

// The lines of a file, none when there is no file.
std::vector<std::string> linesOf(const char* file) {
    std::ifstream input(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(input, line);) lines.push_back(line);
    return lines;
}

// Every processor busy with other programs while this lives.
class Load {
public:
    Load() {
        for (unsigned i = 0; i < std::max(2u, std::thread::hardware_concurrency()); ++i)
            if (const pid_t spinner = fork(); spinner == 0) {
                // A session of its own, as a program started elsewhere has, which the scheduler weighs apart;
                // and none of the priority of the benchmark.
                setsid();
                const sched_param ordinary{};
                sched_setscheduler(0, SCHED_OTHER, &ordinary);
                prctl(PR_SET_PDEATHSIG, SIGKILL);
                for (;;) continue;
            } else if (spinner > 0)
                spinners_.push_back(spinner);
    }
    ~Load() {
        for (const pid_t spinner : spinners_) kill(spinner, SIGKILL);
        for (const pid_t spinner : spinners_) waitpid(spinner, nullptr, 0);
    }
    Load(const Load&) = delete;

private:
    std::vector<pid_t> spinners_;
};

// A long text on a computer whose processors are all busy: how often did the server find no sound to play?
void underrunsUnderLoad(Sound& sound, const char* serverLog) {
    if (linesOf(serverLog).empty()) {
        std::printf("%s cannot be read\n", serverLog);
        return;
    }
    const std::size_t before = linesOf(serverLog).size();
    double seconds = 0;
    {
        const Load load;
        std::string story;
        for (int sentence = 0; sentence < 8; ++sentence) story += std::string(text) + ", ";
        sound.say(story, {});
        const auto start = Clock::now();
        std::this_thread::sleep_for(100ms);
        while (sound.remaining() > 0) std::this_thread::sleep_for(50ms);
        seconds = std::chrono::duration<double>(Clock::now() - start).count();
    }
    std::this_thread::sleep_for(300ms);
    const auto lines = linesOf(serverLog);
    // The stream runs dry once at its end.
    const auto dry = std::count_if(
        lines.begin() + std::min(before, lines.size()), lines.end(),
        [](const std::string& line) { return line.find("Implicit underrun") != std::string::npos; });
    bench::report(("underruns in " + std::to_string(int(seconds)) + " s of speech, processors busy").c_str(),
                  std::max<double>(dry - 1, 0), "", 0);
}

// The main menu of a real launcher on a terminal of our own, whose voice goes to the server.
class SpeakingMenu {
public:
    SpeakingMenu() {
        // The tones of the sound effects would come before each item.
        home_.run("key Ctrl+F10");
        terminal_.start(
            {NAVRO_LAUNCHER, "--home", home_.home(), "--audio", "auto", "--transcript", transcript()});
        await([&] { return lastSaid().find("livello") != std::string::npos; }, "the question of the level");
        press("s");
        await([&] { return lastSaid().find("Agènda") != std::string::npos; }, "the first item");
    }
    ~SpeakingMenu() {
        terminal_.hangUp();
        terminal_.awaitExit();
    }

    // Meanwhile the terminal's output is taken, so that the launcher is not held up.
    void await(const std::function<bool()>& condition, const std::string& what) {
        if (!terminal_.await(condition))
            throw std::runtime_error("waited in vain for " + what +
                                     "; the terminal showed: " + terminal_.output());
    }
    // Returns the moment just before the bytes were written.
    Clock::time_point press(std::string_view bytes) {
        const auto now = Clock::now();
        terminal_.type(bytes);
        return now;
    }

    // How many texts the launcher has handed to its voice, and the last of them.
    std::size_t said() const { return texts().size(); }
    std::string lastSaid() const { return texts().empty() ? "" : texts().back(); }

private:
    std::string transcript() const { return folder_.path() + "/transcript"; }
    std::vector<std::string> texts() const {
        std::vector<std::string> found;
        const std::string lines = launcher::readHostFile(transcript()).value_or("");
        for (const auto line : launcher::split(lines, '\n'))
            if (line.starts_with("say ")) found.emplace_back(line.substr(4));
        return found;
    }

    // Where each item is said with its number, which makes it long enough to be interrupted; the level is
    // confirmed at each start.
    support::Session home_{1};
    support::TemporaryFolder folder_;
    support::PseudoTerminal terminal_;
};

using Openings = std::map<std::string, std::vector<std::int16_t>>;
constexpr std::size_t openingSize = sampleRate / 25;

// Where an opening begins in what was heard, looking from `from` on, which moves past the places where it
// does not. The voice does not start twice from quite the same state, so a place is taken by its likeness:
// the likest of those near the first place that is much alike. npos while there is none.
std::size_t find(const decltype(Recording::samples)& heard, std::size_t& from,
                 const std::vector<std::int16_t>& wanted) {
    constexpr double alike = 0.6;
    constexpr std::size_t near = sampleRate / 200;
    const std::size_t size = wanted.size();
    if (size == 0) return std::string::npos;
    double wantedEnergy = 0;
    for (const double sample : wanted) wantedEnergy += sample * sample;
    const auto likeness = [&](std::size_t at) {
        double product = 0, energy = 0;
        for (std::size_t i = 0; i < size; ++i) {
            product += double(heard[at + i].second) * wanted[i];
            energy += double(heard[at + i].second) * heard[at + i].second;
        }
        // About as loud as what is wanted.
        if (energy < wantedEnergy / 2 || energy > wantedEnergy * 2) return 0.0;
        return product / std::sqrt(energy * wantedEnergy);
    };
    for (; from + size + near <= heard.size(); ++from) {
        if (likeness(from) < alike) continue;
        std::size_t best = from;
        for (std::size_t at = from + 1; at < from + near; ++at)
            if (likeness(at) > likeness(best)) best = at;
        return best;
    }
    return std::string::npos;
}

void startRecording() {
    const std::lock_guard lock(heard.mutex);
    heard.samples.clear();
    heard.recording = true;
}

std::size_t recorded() {
    const std::lock_guard lock(heard.mutex);
    return heard.samples.size();
}

// Nothing audible has come for so long.
bool silentFor(Clock::duration quiet) {
    const std::lock_guard lock(heard.mutex);
    const auto last = std::find_if(heard.samples.rbegin(), heard.samples.rend(),
                                   [](const auto& sample) { return audible(sample.second); });
    return last == heard.samples.rend() || Clock::now() - last->first > quiet;
}

// How each item of the menu begins, as heard when it is said to the end: Down is pressed in silence once for
// each, until the menu comes round again.
Openings learnItems(SpeakingMenu& menu) {
    startRecording();
    Openings openings;
    for (;;) {
        menu.await([] { return silentFor(200ms); }, "silence");
        const std::size_t texts = menu.said(), from = recorded();
        menu.press("\033OB");
        menu.await([&] { return menu.said() > texts; }, "an item in the transcript");
        if (openings.contains(menu.lastSaid())) return openings;
        std::vector<std::int16_t> opening;
        menu.await(
            [&] {
                const std::lock_guard lock(heard.mutex);
                const auto start = std::find_if(heard.samples.begin() + from, heard.samples.end(),
                                                [](const auto& sample) { return audible(sample.second); });
                if (heard.samples.end() - start < std::ptrdiff_t(openingSize)) return false;
                for (auto sample = start; sample != start + openingSize; ++sample)
                    opening.push_back(sample->second);
                return true;
            },
            "an item");
        openings[menu.lastSaid()] = opening;
    }
}

struct Interruptions {
    std::vector<double> silences, followings;
    int inPauses = 0;  // keys that came in a pause of the speech
};

// Down is pressed while an item of the menu sounds, some 0.4 s after it was first heard: past its number, and
// past the time in which the driver does not look at the keys. What comes out of the server is
// searched for the next item, which the transcript names; silence is where the sound before it ended, or the
// key if that was in a pause. The first key comes at no particular moment and does not count.
Interruptions interruptMenu(SpeakingMenu& menu, const Openings& openings, int rounds) {
    startRecording();
    Interruptions found;
    auto itemHeard = Clock::now();
    for (int round = 0; round <= rounds; ++round) {
        const auto pressAt = itemHeard + 400ms + (round % 9) * 10ms;
        menu.await([&] { return Clock::now() >= pressAt; }, "the moment to press");
        const std::size_t texts = menu.said();
        std::size_t from = recorded();
        const std::size_t afterKey = from;
        const bool inPause = silentFor(15ms);
        const auto key = menu.press("\033OB");
        menu.await([&] { return menu.said() > texts; }, "the next item in the transcript");
        const auto opening = openings.find(menu.lastSaid());
        if (opening == openings.end()) throw std::runtime_error("an item never heard: " + menu.lastSaid());
        const auto deadline = Clock::now() + 2s;
        std::size_t at = std::string::npos;
        menu.await(
            [&] {
                const std::lock_guard lock(heard.mutex);
                at = find(heard.samples, from, opening->second);
                return at != std::string::npos || Clock::now() > deadline;
            },
            "the next item");
        const std::lock_guard lock(heard.mutex);
        if (round == 0) {
            itemHeard = at == std::string::npos ? Clock::now() : heard.samples[at].first;
            continue;
        }
        found.inPauses += inPause;
        if (at == std::string::npos) {
            found.followings.push_back(999);
            found.silences.push_back(999);
            itemHeard = Clock::now();
            continue;
        }
        auto silent = at;
        while (silent > afterKey && !audible(heard.samples[silent - 1].second)) --silent;
        itemHeard = heard.samples[at].first;
        found.followings.push_back(since(key, itemHeard));
        found.silences.push_back(std::max(0.0, since(key, heard.samples[silent].first)));
    }
    const std::lock_guard lock(heard.mutex);
    heard.recording = false;
    return found;
}

void reportPercentiles(const std::string& what, std::vector<double> times) {
    std::ranges::sort(times);
    const auto at = [&](int percent) { return times[(times.size() * percent + 99) / 100 - 1]; };
    bench::report((what + ", median").c_str(), at(50), "ms", 10);
    bench::report((what + ", percentile 90").c_str(), at(90), "ms", 10);
    bench::report((what + ", percentile 99").c_str(), at(99), "ms", 15);
}

void report(const std::string& when, const Interruptions& interruptions) {
    reportPercentiles("key during speech to silence, " + when, interruptions.silences);
    reportPercentiles("key during speech to next item, " + when, interruptions.followings);
    if (interruptions.inPauses > 0)
        std::printf("    of which %d keys came in a pause of the speech\n", interruptions.inPauses);
}

void keyDuringSpeech() {
    constexpr int rounds = 200;
    SpeakingMenu menu;
    const auto openings = learnItems(menu);
    report("idle", interruptMenu(menu, openings, rounds));
    Interruptions busy;
    {
        const Load load;
        busy = interruptMenu(menu, openings, rounds);
    }
    report("busy", busy);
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

    if (!server) {
        std::puts("key during speech: heard only through a sound server, which bench/run starts");
    } else {
        if (count > 2) underrunsUnderLoad(*sound, arguments[2]);
        sound->stop();
        // The launcher and its programs are ordinary processes; only what measures them is not.
        const sched_param priority{.sched_priority = 1};
        sched_setscheduler(0, SCHED_RR | SCHED_RESET_ON_FORK, &priority);
        keyDuringSpeech();
    }
    if (server) kill(recorder, SIGTERM);
    const auto before = std::clock();
    std::this_thread::sleep_for(2s);
    bench::report("processor while silent", 100.0 * (std::clock() - before) / CLOCKS_PER_SEC / 2, "%", 0.5);
}
