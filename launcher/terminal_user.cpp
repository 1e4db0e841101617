#include "launcher/terminal_user.h"

#include <poll.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "launcher/keys.h"
#include "launcher/server.h"
#include "launcher/terminal/composer.h"
#include "platform/clock.h"

namespace launcher {
namespace {

using machine::clock::elapsed;

void drawNotice(machine::Screen& screen, std::string text) {
    constexpr int row = 24;  // the last that every terminal shows
    constexpr std::uint8_t blackOnGrey = 0x70;
    text.resize(machine::Screen::maxColumns, ' ');
    for (int column = 1; const char character : text) screen.put(row, column++, {character, blackOnGrey});
    screen.cursor.row = row;
    screen.cursor.column = 1;
}

// Short and rising as the prefix gathers its parts; low when it is taken back.
int toneOf(PrefixStep step) {
    switch (step) {
        case PrefixStep::started: return 1047;
        case PrefixStep::modifier: return 1319;
        case PrefixStep::literal: return 1568;
        case PrefixStep::cancelled: return 392;
    }
    return 0;
}

}  // namespace

void TerminalUser::pass(double seconds, Attention attention, EventQueue& events) {
    const bool waiting = seconds > 0 || attention == Attention::idle;
    if (waiting) show();
    if (watch(seconds, events)) throw CallerGone{};
    // Nothing has changed meanwhile, and what the program draws next should not be caught half done.
    if (waiting) lastShown_ = elapsed();
}

void TerminalUser::awaitCall(EventQueue& events) {
    constexpr double refreshInterval = 0.1;
    do {
        if (elapsed() >= lastShown_ + refreshInterval) show();
    } while (!watch(refreshInterval, events));
}

// Sleeps until something happens or the time is over. True when a call waits.
bool TerminalUser::watch(double seconds, EventQueue& events) {
    constexpr double longestSleep = 3600;
    const std::optional<double> patience = terminal_.patience();
    seconds = std::max(0.0, std::min({seconds, patience.value_or(seconds), longestSleep}));
    const timespec timeout{static_cast<time_t>(seconds),
                           static_cast<long>((seconds - std::floor(seconds)) * 1e9)};
    pollfd watched[] = {
        {socket_, POLLIN, 0}, {signals_.descriptor(), POLLIN, 0}, {terminal_.descriptor(), POLLIN, 0}};
    ppoll(watched, 3, &timeout, nullptr);
    if (watched[1].revents != 0 && signals_.take()) {
        terminal_.invalidate();
        shown_.reset();
    }
    if (watched[2].revents != 0 || patience) takeEvents(events);
    return watched[0].revents != 0;
}

void TerminalUser::takeEvents(EventQueue& events) {
    using Kind = machine::InputEvent::Kind;
    for (const machine::InputEvent& event : terminal_.readEvents()) {
        if (event.kind == Kind::key) transcript_.add("key", keyName(event));
        if (event.kind == Kind::mouseDown) transcript_.addClick(event.row, event.column);
        if (event.kind != Kind::shiftChange) notice_.clear();
        events.arrive(event);
    }
    constexpr double stepSeconds = 0.04;
    for (const PrefixStep step : terminal_.takePrefixSteps()) {
        sound_.tone(toneOf(step), stepSeconds);
        transcript_.add("tone", std::to_string(toneOf(step)));
    }
    if (terminal_.inputEnded())
        throw std::runtime_error("Il terminale è stato chiuso: non arrivano più tasti.");
}

void TerminalUser::show() {
    lastShown_ = elapsed();
    // A copy is drawn: a program at work may be changing the original.
    machine::Screen screen = machine::video::screen();
    if (!notice_.empty()) drawNotice(screen, notice_);
    if (shown_ == screen) return;
    shown_ = screen;
    terminal_.draw(*shown_);
}

}  // namespace launcher
