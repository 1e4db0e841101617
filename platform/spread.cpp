#include "platform/spread.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace machine::storage {
namespace {

constexpr std::size_t fewest = 48;  // below this, waking the others costs more than it saves
constexpr std::size_t share = 8;    // items taken at a time
constexpr unsigned mostHelpers = 4;
// A listing of many folders calls again at once: a helper that has just finished waits awake this long.
constexpr auto awake = std::chrono::microseconds(300);

// A short wait that leaves the processor to its other thread; a long one lets the host run another.
void relax(unsigned spins) {
    if (spins > 2000) return std::this_thread::yield();
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}

class Helpers {
public:
    Helpers() : owner_(getpid()) {
        const unsigned processors = std::thread::hardware_concurrency();
        const unsigned count = std::min(mostHelpers, processors > 1 ? processors - 1 : 0);
        // The helpers take no signal: the program's own handling stays with its main thread.
        sigset_t all, before;
        sigfillset(&all);
        pthread_sigmask(SIG_SETMASK, &all, &before);
        for (unsigned n = 0; n < count; ++n) threads_.emplace_back([this] { serve(); });
        pthread_sigmask(SIG_SETMASK, &before, nullptr);
    }

    bool usable() const { return !threads_.empty() && getpid() == owner_; }

    void run(std::size_t count, const std::function<void(std::size_t)>& work) {
        work_ = &work;
        count_ = count;
        next_.store(0);
        busy_.store(static_cast<unsigned>(threads_.size()));
        round_.fetch_add(1);
        // A helper about to sleep looks at the round under the lock: it sees the new one, or it is woken.
        mutex_.lock();
        mutex_.unlock();
        wake_.notify_all();
        take(work, count);
        // What the others still hold is at most a share each.
        for (unsigned spins = 0; busy_.load() != 0; ++spins) relax(spins);
    }

private:
    void take(const std::function<void(std::size_t)>& work, std::size_t count) {
        for (std::size_t first; (first = next_.fetch_add(share)) < count;)
            for (std::size_t item = first; item < std::min(first + share, count); ++item) work(item);
    }

    void serve() {
        unsigned seen = 0;
        while (true) {
            const auto until = std::chrono::steady_clock::now() + awake;
            for (unsigned spins = 0; round_.load() == seen && std::chrono::steady_clock::now() < until;
                 ++spins)
                relax(spins);
            if (round_.load() == seen) {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [&] { return round_.load() != seen; });
            }
            seen = round_.load();
            take(*work_, count_);
            busy_.fetch_sub(1);
        }
    }

    const pid_t owner_;
    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable wake_;
    // Written before the round begins, read by the helpers once they see it.
    const std::function<void(std::size_t)>* work_ = nullptr;
    std::size_t count_ = 0;
    std::atomic<std::size_t> next_{0};
    std::atomic<unsigned> busy_{0}, round_{0};
};

}  // namespace

void spread(std::size_t count, const std::function<void(std::size_t)>& work) {
    if (count >= fewest) {
        // Never destroyed: the threads end with the process, which may be a copy where they do not exist.
        static Helpers& helpers = *new Helpers;
        if (helpers.usable()) return helpers.run(count, work);
    }
    for (std::size_t item = 0; item < count; ++item) work(item);
}

}  // namespace machine::storage
