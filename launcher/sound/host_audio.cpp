#include "launcher/sound/host_audio.h"

#include <dlfcn.h>
#include <pcaudiolib/audio.h>

#include <chrono>
#include <cstdlib>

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

class SoundCard : public AudioOutput {
public:
    SoundCard() { configureSoundLibraries(); }
    ~SoundCard() override { close(); }

    bool open() override {
        const LibraryLeaks known{};
        close();
        nextAttempt_ = Clock::now() + std::chrono::seconds(1);
        device_ = create_audio_device_object(nullptr, "NAVRO", "Sintesi vocale");
        if (device_ && audio_object_open(device_, AUDIO_OBJECT_FORMAT_S16LE, sampleRate, 1) != 0) close();
        return device_ != nullptr;
    }

    void write(Samples samples) override {
        if (tryWrite(samples)) return;
        close();
        if (Clock::now() >= nextAttempt_ && open()) tryWrite(samples);
    }

    void discard() override {
        const LibraryLeaks known{};
        if (device_ && audio_object_flush(device_) != 0) close();
    }

private:
    using Clock = std::chrono::steady_clock;

    bool tryWrite(Samples samples) {
        return device_ && audio_object_write(device_, samples.data(), samples.size_bytes()) == 0;
    }

    void close() {
        if (!device_) return;
        audio_object_close(device_);
        audio_object_destroy(device_);
        device_ = nullptr;
    }

    audio_object* device_ = nullptr;
    Clock::time_point nextAttempt_;
};

}  // namespace

void configureSoundLibraries() {
    // pcaudiolib has no call for either; a value that the user has set is kept.
    setenv("PULSE_LATENCY_MSEC", "30", false);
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
