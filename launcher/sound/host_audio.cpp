#include "launcher/sound/host_audio.h"

#include <dlfcn.h>
#include <pcaudiolib/audio.h>
#include <pthread.h>
#include <pulse/simple.h>
#include <pulse/timeval.h>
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

// A stream of our own to a PulseAudio server, or to PipeWire's stand-in for it, whose buffers are sized for
// speech that a key cuts short: little is queued ahead, playback starts as soon as a few milliseconds have
// come, and the server lets its sink run a few milliseconds ahead of what is heard. A stop flushes the
// server's queue, so the next sound is not behind anything.
class PulseStream {
public:
    // Null when there is no server.
    static std::unique_ptr<PulseStream> open() {
        const pa_sample_spec format{.format = PA_SAMPLE_S16LE, .rate = sampleRate, .channels = 1};
        const auto bytes = [&](double milliseconds) {
            return static_cast<std::uint32_t>(pa_usec_to_bytes(milliseconds * PA_USEC_PER_MSEC, &format));
        };
        // The server keeps about half of the target in its sink, and the rest in our queue.
        const pa_buffer_attr sizes{.maxlength = bytes(queuedMilliseconds),
                                   .tlength = bytes(queuedMilliseconds),
                                   .prebuf = bytes(startMilliseconds),
                                   .minreq = bytes(requestMilliseconds),
                                   .fragsize = static_cast<std::uint32_t>(-1)};
        int error = 0;
        pa_simple* stream = pa_simple_new(nullptr, "NAVRO", PA_STREAM_PLAYBACK, nullptr, "Sintesi vocale",
                                          &format, nullptr, &sizes, &error);
        return stream ? std::unique_ptr<PulseStream>(new PulseStream(stream)) : nullptr;
    }
    ~PulseStream() { pa_simple_free(stream_); }
    PulseStream(const PulseStream&) = delete;

    // Blocks while the server's queue is full. False when the server has gone.
    bool write(Samples samples) {
        return pa_simple_write(stream_, samples.data(), samples.size_bytes(), nullptr) == 0;
    }
    bool flush() { return pa_simple_flush(stream_, nullptr) == 0; }

private:
    static constexpr double queuedMilliseconds = 20, startMilliseconds = 2.5, requestMilliseconds = 2.5;

    explicit PulseStream(pa_simple* stream) : stream_(stream) {}
    pa_simple* stream_;
};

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
        if (pulse_ && !pulse_->flush()) close();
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
        if ((pulse_ = PulseStream::open())) return true;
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
        if (writeOnce(samples)) return;
        close();
        if (Clock::now() >= nextAttempt_ && reopen()) writeOnce(samples);
    }

    bool writeOnce(Samples samples) {
        if (pulse_) return pulse_->write(samples);
        return device_ && audio_object_write(device_, samples.data(), samples.size_bytes()) == 0;
    }

    void close() {
        pulse_.reset();
        if (!device_) return;
        audio_object_close(device_);
        audio_object_destroy(device_);
        device_ = nullptr;
    }

    // Used by the feeder, and by a discard while the feeder waits; one of them at most.
    std::unique_ptr<PulseStream> pulse_;
    audio_object* device_ = nullptr;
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
    // Complaints of the sound server's library go to the system log, not on the screen; a value that the user
    // has set is kept. So is a PULSE_LATENCY_MSEC, which then takes the place of the sizes that we ask for.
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
