// The long run. Case N of a seed is always the same, as long as the roads and the programs are.
//
//     build/tests/damage/damage --programs build-sanitize --cases 10000 --jobs 3 [--seed 1] [--only TEXT]
//     build/tests/damage/damage --programs build-sanitize --case N ...      shows one case in full
//
// --programs takes the programs, which read the files, from another build; with the launcher and this tool
// left plain, a case takes a third of the time. TMPDIR=/dev/shm saves some more.
// --only keeps the files whose "road path" contains the text; with --cases 0 their roads are shown undamaged.

#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "tests/damage/trial.h"
#include "tests/support/host_command.h"
#include "tests/support/host_files.h"

namespace damage {
namespace {

struct Options {
    int cases = 1000, jobs = 1, seed = 1, single = -1;
    std::string only, programs;
};

struct Target {
    std::string road, file;
    std::shared_ptr<Trials> trials;
};

struct Tally {
    std::atomic<int> cases, stopped, faults;
};

bool readOptions(const std::vector<std::string>& words, Options& options) {
    const std::map<std::string, int*> numbers = {{"--cases", &options.cases},
                                                 {"--jobs", &options.jobs},
                                                 {"--seed", &options.seed},
                                                 {"--case", &options.single}};
    for (std::size_t i = 0; i + 1 < words.size(); i += 2) {
        if (words[i] == "--only") {
            options.only = words[i + 1];
        } else if (words[i] == "--programs") {
            options.programs = words[i + 1];
        } else if (numbers.contains(words[i])) {
            *numbers.at(words[i]) = std::atoi(words[i + 1].c_str());
        } else {
            return false;
        }
    }
    return words.size() % 2 == 0 && options.jobs > 0;
}

// A launcher looks for its programs and shipped files beside its own folder.
std::string launcherFor(const std::string& build, const std::filesystem::path& folder) {
    if (build.empty()) return NAVRO_LAUNCHER;
    std::filesystem::create_directory(folder / "bin");
    std::filesystem::copy_file(NAVRO_LAUNCHER, folder / "bin/navro");
    for (const char* part : {"libexec", "share"})
        std::filesystem::create_directory_symlink(std::filesystem::absolute(build) / part, folder / part);
    return folder / "bin/navro";
}

// Empty when one of the roads is out of order.
std::vector<Target> chooseTargets(const Options& options, const std::string& launcher) {
    std::vector<Target> targets;
    bool sound = true;
    for (const Road& road : roads()) {
        std::shared_ptr<Trials> trials;
        for (const std::string& file : road.reads) {
            if ((road.name + ' ' + file).find(options.only) == std::string::npos) continue;
            if (!trials) trials = std::make_shared<Trials>(road, launcher);
            targets.push_back({road.name, file, trials});
        }
        if (!trials) continue;
        const Outcome& outcome = trials->undamaged();
        sound &= outcome.fault.empty();
        if (!outcome.fault.empty() || options.cases == 0)
            std::printf("ROAD %s:%s%s", road.name.c_str(), outcome.fault.c_str(), outcome.account.c_str());
    }
    return sound ? targets : std::vector<Target>{};
}

// The targets take turns, and a case does not depend on which others were chosen.
void runCase(const std::vector<Target>& targets, int number, const Options& options, Tally* tallies) {
    const std::size_t index = number % targets.size();
    const int round = number / targets.size();
    const auto& [road, file, trials] = targets[index];
    const Outcome outcome = trials->damage(file, std::uint64_t(options.seed) << 32 | round);
    ++tallies[index].cases;
    tallies[index].stopped += outcome.stopped;
    tallies[index].faults += !outcome.fault.empty();
    if (options.single >= 0) std::printf("%s\n%s\n", outcome.damage.c_str(), outcome.account.c_str());
    if (outcome.fault.empty()) return;
    std::printf("FAULT %s (%s): --only '%s %s' --seed %d --case %d\n", outcome.fault.c_str(),
                outcome.damage.c_str(), road.c_str(), file.c_str(), options.seed, round);
    std::fflush(stdout);
}

// False when a worker broke down.
bool runInParallel(const std::vector<Target>& targets, const Options& options, Tally* tallies) {
    std::fflush(stdout);
    std::vector<pid_t> workers;
    for (int job = 0; job < options.jobs; ++job) {
        workers.push_back(fork());
        if (workers.back() != 0) continue;
        for (int number = job; number < options.cases; number += options.jobs) {
            runCase(targets, number, options, tallies);
            if (number % 500 == 499) std::fprintf(stderr, "at case %d\n", number + 1);
        }
        _exit(0);
    }
    bool sound = true;
    for (const pid_t worker : workers) sound &= worker > 0 && support::exitStatusOf(worker) == 0;
    return sound;
}

// Returns the number of faults.
int printTallies(const std::vector<Target>& targets, const Tally* tallies) {
    std::map<std::string, Tally> kinds;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        const std::string& file = targets[i].file;
        for (Tally* sum : {&kinds[file.substr(file.rfind('\\') + 1)], &kinds["all"]}) {
            sum->cases += tallies[i].cases;
            sum->stopped += tallies[i].stopped;
            sum->faults += tallies[i].faults;
        }
    }
    std::printf("%-14s%8s%8s%8s\n", "file", "cases", "stopped", "faults");
    for (const auto& [kind, sum] : kinds)
        std::printf("%-14s%8d%8d%8d\n", kind.c_str(), sum.cases.load(), sum.stopped.load(),
                    sum.faults.load());
    return kinds["all"].faults;
}

}  // namespace
}  // namespace damage

int main(int argc, char** argv) {
    using namespace damage;
    Options options;
    if (!readOptions({argv + 1, argv + argc}, options)) {
        std::fputs(
            "usage: damage [--cases N] [--jobs N] [--seed N] [--only TEXT] [--case N] [--programs BUILD]\n",
            stderr);
        return 2;
    }
    const support::TemporaryFolder installation;
    const std::vector<Target> targets =
        chooseTargets(options, launcherFor(options.programs, installation.path()));
    if (targets.empty()) return 2;
    void* memory = mmap(nullptr, targets.size() * sizeof(Tally), PROT_READ | PROT_WRITE,
                        MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    Tally* tallies = static_cast<Tally*>(memory);
    if (options.single >= 0) runCase(targets, options.single, options, tallies);
    const bool finished = options.single >= 0 || runInParallel(targets, options, tallies);
    return printTallies(targets, tallies) == 0 && finished ? 0 : 1;
}
