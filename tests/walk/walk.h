// A random walk: the real launcher is started a few times on one throw-away home, with scripts made from a
// seed, and each time it is judged by what it leaves behind.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace walk {

inline constexpr const char* suitePrograms[] = {"NAVROMEN", "ZELDOMAR", "QUIRDA",
                                                "ARCHIVI",  "LUXTORRA", "CALCOLO"};

struct Options {
    int episodes = 5;
    // Real time: a launcher that records nothing for so long hangs.
    std::chrono::milliseconds patience = std::chrono::seconds(60);
    std::string launcher = NAVRO_LAUNCHER;
};

struct Outcome {
    std::map<std::string, std::int64_t> keys;  // really pressed, by the program that was running
    std::string fault;                         // the first one, which ends the walk; empty when there is none
};

// `root` is an empty host folder. Scripts and transcripts stay in its folder "records".
Outcome take(std::uint64_t seed, const std::string& root, const Options& options = {});

}  // namespace walk
