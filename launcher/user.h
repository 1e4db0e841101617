// Whoever sits at the machine and lets its time pass: a person at a terminal, or a script.
#pragma once

#include <string_view>

#include "launcher/event_queue.h"

namespace launcher {

// How the program attends to the keyboard while it waits.
enum class Attention { none, breakKeyOnly, withDeadline, idle };

class User {
public:
    virtual ~User() = default;

    // Lets up to `seconds` pass, fewer when events arrive. With 0 it is a look at the keyboard.
    virtual void pass(double seconds, Attention attention, EventQueue& events) = 0;
    // Whether a look at the keyboard would itself bring an event.
    virtual bool pressesAtNextLook() const { return false; }
    // Puts in the keyboard the keys pressed by now, for a program that empties it without a look.
    virtual void catchUp(EventQueue& /*events*/) {}
    // The text, in UTF-8, has been handed to the voice.
    virtual void hear(std::string_view /*text*/) {}
};

}  // namespace launcher
