// Damages one file on one road, and judges what the suite makes of it.
#pragma once

#include <map>

#include "tests/damage/roads.h"

namespace damage {

struct Outcome {
    std::string damage;    // what was done to the file, and when
    std::string fault;     // empty when the suite stood up to it
    bool stopped = false;  // the suite ended with a spoken failure, and could be started again
    std::string account;   // the damaged bytes and the transcripts, in UTF-8
};

class Trials {
public:
    // Takes the road with nothing damaged, to learn at which moments each of its files is about to be read.
    explicit Trials(const Road& road, std::string launcher = NAVRO_LAUNCHER);

    // It is a fault when the road has gone astray, or does not read one of its files.
    const Outcome& undamaged() const { return undamaged_; }
    Outcome damage(const std::string& file, std::uint64_t seed) const;

private:
    void layOut(support::Session& session) const;

    const Road& road_;
    const std::string launcher_;
    Outcome undamaged_;
    std::map<std::string, std::vector<int>> moments_;
};

}  // namespace damage
