// A thread of its own synthesizes and plays, so that neither a long text nor a stuck device holds up the
// keys.
#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "launcher/sound/host_audio.h"
#include "launcher/sound/synthesis.h"

namespace launcher {
namespace {

// A stop waits for the write that is under way.
constexpr std::size_t samplesPerWrite = sampleRate / 200;
// A device normally sets the pace by blocking; this sets it for one that does not.
constexpr double longestLead = 0.5;
// A sound server starts only once its buffer is full, so a shorter sound is filled up with silence.
constexpr double shortestBurst = 0.1;
// For so long after its calculated end, a sound may still be on its way through the device.
constexpr double deviceDelay = 0.05;
// A device that takes nothing for so long is no longer waited for.
constexpr double patience = 3;

using Seconds = std::chrono::duration<double>;
using Lock = std::unique_lock<std::mutex>;

double now() {
    return Seconds(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct Job {
    std::vector<std::int16_t> tone;  // empty for a text
    std::string text;
    VoiceSettings voice;
    int number = 0;
};

class Player {
public:
    explicit Player(std::unique_ptr<AudioOutput> output) : output_(std::move(output)) {}

    // The body of the thread.
    void run() {
        // Where the system allows it, so that what follows a key is made at once however busy the computer
        // is. The voice is made many times faster than it is heard, and never more than a little ahead.
        const sched_param priority{.sched_priority = 1};
        pthread_setschedparam(pthread_self(), SCHED_RR, &priority);
        const bool opened = output_->open();
        Lock lock(mutex_);
        opened_ = opened;
        changed_.notify_all();
        while (opened && !quitting_) {
            if (std::exchange(discardWanted_, false))
                unlocked(lock, [&] { output_->discard(); });
            else if (!jobs_.empty())
                playNext(lock);
            else
                changed_.wait(lock);
        }
        unlocked(lock, [&] { output_.reset(); });
        ended_ = true;
        changed_.notify_all();
    }

    // A device that is slow to answer may still come.
    bool mayHaveDevice() {
        Lock lock(mutex_);
        changed_.wait_for(lock, Seconds(patience), [&] { return opened_.has_value(); });
        return opened_.value_or(true);
    }

    // False when the thread is stuck in the device.
    bool quit() {
        stop();
        Lock lock(mutex_);
        quitting_ = true;
        changed_.notify_all();
        return changed_.wait_for(lock, Seconds(1), [&] { return ended_; });
    }

    void add(Job job) {
        const Lock lock(mutex_);
        if (!working() && !stuck_) lastProgress_ = now();
        job.number = ++lastAdded_;
        toneSeconds_ += duration(job.tone);
        if (job.tone.empty()) {
            lastText_ = job.number;
            words_.clear();
        }
        jobs_.push_back(std::move(job));
        changed_.notify_all();
    }

    void stop() {
        const Lock lock(mutex_);
        dropEverything();
    }

    double remaining() {
        const Lock lock(mutex_);
        if (working() && now() - lastProgress_ > patience) {
            stuck_ = true;
            dropEverything();
        }
        constexpr double soon = 0.005;
        const double written = secondsUntil(end_, now());
        return working() ? std::max(written + toneSeconds_, soon) : written;
    }

    int charactersSpoken() {
        const Lock lock(mutex_);
        return words_.charactersAt(now());
    }

private:
    template <class Work>
    void unlocked(Lock& lock, Work&& work) {
        lock.unlock();
        work();
        lock.lock();
        lastProgress_ = now();
        stuck_ = false;
    }

    bool working() const { return lastFinished_ < lastAdded_; }
    bool dropped(const Job& job) const { return job.number <= lastFinished_; }

    void dropEverything() {
        const double time = now();
        if (working() || time < end_ + deviceDelay) discardWanted_ = true;
        jobs_.clear();
        lastFinished_ = lastAdded_;
        toneSeconds_ = 0;
        words_.dropAfter(time);
        end_ = 0;
        changed_.notify_all();
    }

    void playNext(Lock& lock) {
        const Job job = std::move(jobs_.front());
        jobs_.pop_front();
        if (end_ < now()) burst_ = 0;
        if (job.tone.empty())
            unlocked(lock, [&] { speak(job); });
        else
            write(lock, job, job.tone);
        if (dropped(job)) return;
        lastFinished_ = job.number;
        if (burst_ > 0) fillUpBurst(lock);
    }

    void speak(const Job& job) {
        synthesize(job.text, job.voice, [&](Samples samples, std::span<const Word> words) {
            Lock lock(mutex_);
            if (dropped(job)) return false;
            if (job.number == lastText_)
                for (const auto& word : words)
                    words_.add({std::max(end_, now()) + word.time, word.charactersBefore});
            write(lock, job, samples);
            return !dropped(job);
        });
    }

    void write(Lock& lock, const Job& job, Samples samples) {
        while (!samples.empty() && !dropped(job)) {
            const double excess = end_ - now() - longestLead;
            if (excess > 0) {
                changed_.wait_for(lock, Seconds(excess));
                continue;
            }
            const auto part = samples.first(std::min(samples.size(), samplesPerWrite));
            samples = samples.subspan(part.size());
            unlocked(lock, [&] { output_->write(part); });
            if (dropped(job)) return;
            end_ = std::max(end_, now()) + duration(part);
            burst_ += duration(part);
            if (!job.tone.empty()) toneSeconds_ -= duration(part);
        }
    }

    void fillUpBurst(Lock& lock) {
        static constexpr std::int16_t silence[samplesPerWrite] = {};
        for (; burst_ < shortestBurst && jobs_.empty() && !discardWanted_; burst_ += duration(silence))
            unlocked(lock, [&] { output_->write(silence); });
    }

    std::unique_ptr<AudioOutput> output_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<bool> opened_;
    bool discardWanted_ = false, stuck_ = false, quitting_ = false, ended_ = false;

    std::deque<Job> jobs_;
    int lastAdded_ = 0, lastFinished_ = 0, lastText_ = 0;  // numbers of jobs
    double toneSeconds_ = 0;                               // not yet written
    double burst_ = 0;                                     // seconds written since the device last ran dry
    double end_ = 0;                                       // when all that was written will have been heard
    double lastProgress_ = 0;
    WordTimes words_;
};

class PlayedSound : public Sound {
public:
    explicit PlayedSound(std::shared_ptr<Player> player) : player_(std::move(player)) {
        const SignalsBlocked blocked;
        // The thread shares the player, which it outlives if it is stuck.
        thread_ = std::thread([player = player_] { player->run(); });
    }
    ~PlayedSound() override { player_->quit() ? thread_.join() : thread_.detach(); }

    void say(std::string_view text, const VoiceSettings& voice) override {
        player_->add({.text = std::string(text), .voice = voice});
    }
    void tone(int hertz, double seconds) override {
        if (auto samples = toneSamples(hertz, seconds); !samples.empty()) player_->add({std::move(samples)});
    }
    void stop() override { player_->stop(); }
    double remaining() override { return player_->remaining(); }
    int charactersSpoken() override { return player_->charactersSpoken(); }

private:
    std::shared_ptr<Player> player_;
    std::thread thread_;
};

}  // namespace

std::unique_ptr<Sound> playedSound(std::unique_ptr<AudioOutput> output) {
    // Loading sets the locale and the environment, which no other thread may be reading.
    loadVoice();
    const auto player = std::make_shared<Player>(std::move(output));
    auto sound = std::make_unique<PlayedSound>(player);
    if (!player->mayHaveDevice()) return nullptr;
    return sound;
}

std::unique_ptr<Sound> playedSound() {
    return playedSound(soundCard());
}

}  // namespace launcher
