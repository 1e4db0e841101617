#include "launcher/sound/host_audio.h"

#include <dlfcn.h>
#include <pcaudiolib/audio.h>
#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "launcher/sound/output.h"

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

namespace launcher {
namespace {

void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// pcaudiolib loses a record each time that it opens an ALSA device, which is also how it flushes one.
#ifdef __SANITIZE_ADDRESS__
using LibraryLeaks = __lsan::ScopedDisabler;
#else
struct [[maybe_unused]] LibraryLeaks {};
#endif

// The device is fed by a thread of its own that does nothing else, so that the voice, which is made ahead
// of time, reaches it however busy the computer is, and its buffer can be small enough for a stop to be
// heard at once. The thread is also the one that opens the device.
class SoundCard : public AudioOutput {
public:
    SoundCard() { configureSoundLibraries(); }
    ~SoundCard() override {
        {
            const Lock lock(mutex_);
            quitting_ = true;
            changed_.notify_all();
        }
        if (feeder_.joinable()) feeder_.join();
        close();
    }

    bool open() override {
        {
            const SignalsBlocked blocked;
            feeder_ = std::thread([this] { feed(); });
        }
        Lock lock(mutex_);
        changed_.wait(lock, [&] { return opened_.has_value(); });
        return *opened_;
    }

    // Blocks only when the device has stopped taking sound.
    void write(Samples samples) override {
        Lock lock(mutex_);
        changed_.wait(lock, [&] { return queued_.size() < mostQueued || quitting_; });
        queued_.insert(queued_.end(), samples.begin(), samples.end());
        changed_.notify_all();
    }

    void discard() override {
        Lock lock(mutex_);
        queued_.clear();
        // What the device is writing now would otherwise follow the flush.
        changed_.wait(lock, [&] { return !writing_; });
        discarding_ = true;
        lock.unlock();
        {
            const LibraryLeaks known{};
            if (device_ && audio_object_flush(device_) != 0) close();
        }
        lock.lock();
        discarding_ = false;
        changed_.notify_all();
    }

private:
    using Clock = std::chrono::steady_clock;
    using Lock = std::unique_lock<std::mutex>;

    // Beyond this the device is not keeping up, and the writer waits for it.
    static constexpr std::size_t mostQueued = sampleRate;
    static constexpr std::size_t samplesPerWrite = sampleRate / 400;

    bool reopen() {
        const LibraryLeaks known{};
        close();
        nextAttempt_ = Clock::now() + std::chrono::seconds(1);
        device_ = create_audio_device_object(nullptr, "NAVRO", "Sintesi vocale");
        if (device_ && audio_object_open(device_, AUDIO_OBJECT_FORMAT_S16LE, sampleRate, 1) != 0) close();
        return device_ != nullptr;
    }

    void feed() {
        // Where the system allows it. The library's own thread, started by the first opening, inherits it.
        const sched_param priority{.sched_priority = 1};
        pthread_setschedparam(pthread_self(), SCHED_RR, &priority);
        const bool opened = reopen();
        Lock lock(mutex_);
        opened_ = opened;
        changed_.notify_all();
        std::vector<std::int16_t> part;
        while (opened && !quitting_) {
            if (queued_.empty() || discarding_) {
                changed_.wait(lock);
                continue;
            }
            const auto size = std::min(queued_.size(), samplesPerWrite);
            part.assign(queued_.begin(), queued_.begin() + size);
            queued_.erase(queued_.begin(), queued_.begin() + size);
            writing_ = true;
            changed_.notify_all();
            lock.unlock();
            tryWrite(part);
            lock.lock();
            writing_ = false;
            changed_.notify_all();
        }
    }

    // A device that fails loses its samples.
    void tryWrite(Samples samples) {
        if (device_ && audio_object_write(device_, samples.data(), samples.size_bytes()) == 0) return;
        close();
        if (Clock::now() >= nextAttempt_ && reopen())
            audio_object_write(device_, samples.data(), samples.size_bytes());
    }

    void close() {
        if (!device_) return;
        audio_object_close(device_);
        audio_object_destroy(device_);
        device_ = nullptr;
    }

    audio_object* device_ = nullptr;  // used by the feeder, and by a discard while the feeder waits
    Clock::time_point nextAttempt_;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::int16_t> queued_;
    std::optional<bool> opened_;
    bool writing_ = false, discarding_ = false, quitting_ = false;
    std::thread feeder_;
};

}  // namespace

void configureSoundLibraries() {
    // pcaudiolib has no call for either; a value that the user has set is kept. The server splits the latency
    // between its own buffer and ours, and discards both at a stop; with a fed device, a busy computer does
    // not empty them in the middle of a word.
    setenv("PULSE_LATENCY_MSEC", "20", false);
    setenv("PULSE_LOG_SYSLOG", "1", false);
    // ALSA is there only if pcaudiolib was built with it.
    using SetHandler = int (*)(decltype(&ignoreAlsaError));
    if (const auto set = reinterpret_cast<SetHandler>(dlsym(RTLD_DEFAULT, "snd_lib_error_set_handler")))
        set(ignoreAlsaError);
}

SignalsBlocked::SignalsBlocked() {
    sigset_t all;
    sigfillset(&all);
    // A fault must still reach the handler that restores the terminal.
    for (const int fault : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) sigdelset(&all, fault);
    pthread_sigmask(SIG_BLOCK, &all, &before_);
}

SignalsBlocked::~SignalsBlocked() {
    pthread_sigmask(SIG_SETMASK, &before_, nullptr);
}

std::unique_ptr<AudioOutput> soundCard() {
    return std::make_unique<SoundCard>();
}

}  // namespace launcher
