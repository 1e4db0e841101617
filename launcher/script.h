// The scripted user: keys come from lines of text, and the clock is virtual.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "launcher/disk_option.h"
#include "launcher/keys.h"
#include "launcher/transcript.h"
#include "launcher/user.h"

namespace launcher {

class Script : public User {
public:
    explicit Script(const Transcript& transcript) : transcript_(transcript) {}

    // Takes UTF-8 lines. Throws WrongUsage, naming the first one that is wrong.
    void add(std::string_view lines);
    bool finished() const { return steps_.empty(); }
    // Told of every stretch of virtual time, just before it passes.
    void onTimePassing(std::function<void(double seconds)> observer) { observer_ = std::move(observer); }

    // Throws ScriptRanOut, or std::runtime_error when the program does not do what the script waits for.
    void pass(double seconds, Attention attention, EventQueue& events) override;
    bool pressesAtNextLook() const override;
    void catchUp(EventQueue& events) override;
    void hear(std::string_view text) override;

private:
    struct Step {
        enum class Kind { key, now, paced, click, until, wait, insert, eject, screen };
        Kind kind;
        std::string text;               // the key's name, or what "until" waits for
        std::int64_t microseconds = 0;  // of a wait, or after the key before for a paced key
        int row = 0, column = 0;
        DiskOption disk;
        bool awaitsIdle = false;
        std::string origin;  // the line, for a message
    };

    bool parse(std::string_view line, std::deque<Step>& steps) const;
    void press(const Step& step, EventQueue& events);
    void changeDisk(const Step& step);
    void finishStep();
    void settle();
    void advance(std::int64_t microseconds);
    void giveUpIfStuck(std::int64_t microseconds);

    const Transcript& transcript_;
    std::deque<Step> steps_;
    KeyPresser presser_;
    machine::ShiftState locks_ = 0;
    std::function<void(double)> observer_;
    std::int64_t stepBegan_ = 0;  // when the first step became the first
    std::int64_t lastHeard_ = 0;
    std::int64_t waitsInStep_ = 0;
};

}  // namespace launcher
