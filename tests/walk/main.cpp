// The long random walk, best taken with the sanitized build:
//
//     build-sanitize/tests/walk/walk --keys 1000000 --jobs 4
//
// Each fault is printed with its seed, and its folder is kept. "--seed N --keys 1" takes that walk again.

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <mutex>
#include <thread>

#include "launcher/text.h"
#include "tests/walk/walk.h"

namespace {

namespace fs = std::filesystem;

constexpr char usage[] = "usage: walk [--seed FIRST] [--keys AT_LEAST] [--jobs N] [--keep 1]\n";

class Campaign {
public:
    std::map<std::string, long> options = {{"--seed", 1}, {"--keys", 10'000}, {"--jobs", 1}, {"--keep", 0}};

    bool run() {
        const auto start = std::chrono::steady_clock::now();
        nextSeed_ = options["--seed"];
        {
            std::vector<std::jthread> workers;
            for (long n = options["--jobs"]; n > 0; --n) workers.emplace_back([this] { work(); });
        }
        const std::chrono::duration<double> time = std::chrono::steady_clock::now() - start;
        for (const auto& [program, keys] : keys_) std::printf("%-10s%10ld\n", program.c_str(), keys);
        std::printf("%ld keys in %.0f s, seeds %ld to %ld, %d faults\n", total_, time.count(),
                    options["--seed"], nextSeed_ - 1, faults_);
        return faults_ == 0;
    }

private:
    void work() {
        std::unique_lock lock(mutex_);
        // A suite that fails before its first key would never get to the total.
        constexpr int tooManyFaults = 100;
        while (total_ < options["--keys"] && faults_ < tooManyFaults) {
            const long seed = nextSeed_++;
            const bool keep = options["--keep"] != 0;
            lock.unlock();
            std::string root = fs::temp_directory_path() / ("navro-walk-" + std::to_string(seed) + "-XXXXXX");
            if (!mkdtemp(root.data())) throw std::runtime_error("cannot make " + root);
            const walk::Outcome outcome = walk::take(seed, root);
            if (outcome.fault.empty() && !keep) fs::remove_all(root);
            lock.lock();
            record(seed, outcome);
        }
    }

    void record(long seed, const walk::Outcome& outcome) {
        constexpr long milestone = 100'000;
        const long before = total_;
        for (const auto& [program, keys] : outcome.keys) {
            keys_[program] += keys;
            total_ += keys;
        }
        if (total_ / milestone != before / milestone) std::printf("%ld keys so far\n", total_);
        if (!outcome.fault.empty()) {
            ++faults_;
            std::printf("seed %ld: %s\n", seed, outcome.fault.c_str());
        }
        std::fflush(stdout);
    }

    std::mutex mutex_;
    std::map<std::string, long> keys_;
    long nextSeed_ = 0, total_ = 0;
    int faults_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    // Faults are found all the same, and sooner. Set the variable to see in a report who allocated a block.
    setenv("ASAN_OPTIONS", "malloc_context_size=0:detect_odr_violation=0", false);
    Campaign campaign;
    for (int i = 1; i < argc; i += 2) {
        const auto value = launcher::parseNumber<long>(i + 1 < argc ? argv[i + 1] : "");
        if (!value || *value < 0 || !campaign.options.contains(argv[i])) {
            std::fputs(usage, stderr);
            return 2;
        }
        campaign.options[argv[i]] = *value;
    }
    return campaign.run() ? 0 : 1;
}
