// Chance that gives the same results for a seed with any standard library.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <random>
#include <string>

namespace support {

class Dice {
public:
    explicit Dice(std::uint64_t seed) : engine_(seed) {}

    int between(int least, int most) { return least + static_cast<int>(engine_() % (most - least + 1)); }
    bool percent(int chance) { return between(1, 100) <= chance; }

    template <class Choices>
    auto oneOf(const Choices& choices) {
        return *(std::begin(choices) + between(0, static_cast<int>(std::size(choices)) - 1));
    }
    std::string oneOf(std::initializer_list<const char*> choices) { return oneOf<>(choices); }

private:
    std::mt19937_64 engine_;
};

}  // namespace support
