// When each word of the last text is heard, which tells how far a text got before it was stopped.
#pragma once

#include <vector>

namespace launcher {

// Less than this is the rounding of a clock that was moved on by Sound::remaining.
constexpr double instant = 1e-6;

inline double secondsUntil(double time, double now) {
    return time - now < instant ? 0 : time - now;
}

struct Word {
    double time;
    int charactersBefore;
};

class WordTimes {
public:
    void clear() { words_.clear(); }
    // In the order of their times. The end of the text counts as one more word.
    void add(Word word) { words_.push_back(word); }
    void dropAfter(double time) {
        std::erase_if(words_, [&](const Word& word) { return secondsUntil(word.time, time) > 0; });
    }
    int charactersAt(double time) const {
        for (auto word = words_.rbegin(); word != words_.rend(); ++word)
            if (secondsUntil(word->time, time) == 0) return word->charactersBefore;
        return 0;
    }

private:
    std::vector<Word> words_;
};

}  // namespace launcher
