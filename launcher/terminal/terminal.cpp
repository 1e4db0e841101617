/*
 * Joins the input and the screen. Bytes from standard input pass through the decoder, on a Linux
 * console through ConsoleKeys too, and wait as reports until readEvents has the composer turn them
 * into events. collect reads just what is there and may also run from draw, so reports can gather
 * before they are fetched. A caller waits on the descriptor for at most the time that patience
 * gives and then calls readEvents, since the passing of time can complete a key as new bytes can.
 */
#include "launcher/terminal.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

#include "launcher/terminal/composer.h"
#include "launcher/terminal/display.h"
#include "launcher/terminal/linux_console.h"

namespace launcher {
namespace {

using Clock = std::chrono::steady_clock;

// Shorter than the briefest tap on a key.
constexpr double consoleInterval = 0.04;

}  // namespace

struct Terminal::State {
    Display display;
    Decoder decoder{speaksAsLinuxConsole() ? Decoder::Dialect::linuxConsole : Decoder::Dialect::xterm};
    Composer composer;
    std::optional<ConsoleKeys> console;
    std::vector<Report> reports;  // not yet handed over
    Clock::time_point lastInput;
    bool ended = false;

    std::string readBytes() {
        pollfd input{STDIN_FILENO, POLLIN, 0};
        if (ended || poll(&input, 1, 0) <= 0) return {};
        char buffer[4096];
        const ssize_t count = read(STDIN_FILENO, buffer, sizeof buffer);
        if (count > 0) return std::string(buffer, count);
        // End of file or a lasting error ends the input for good. An interrupted or empty read
        // leaves it open for the next call.
        ended = count == 0 || (errno != EINTR && errno != EAGAIN);
        return {};
    }

    std::optional<double> sequencePatience() const {
        const auto limit = decoder.patience();
        if (!limit) return std::nullopt;
        // What is left of the decoder's limit: 0.05 with 0.02 gone gives 0.03. The floor of 0.0 is
        // what lets collect compare for equality.
        return std::max(*limit - std::chrono::duration<double>(Clock::now() - lastInput).count(), 0.0);
    }

    void collect() {
        std::vector<Report> keys;
        if (const auto bytes = readBytes(); !bytes.empty()) {
            keys = decoder.feed(bytes);
            lastInput = Clock::now();
        }
        // The console sends a sequence in one piece, and Shift must be looked at while it is still down.
        if (console || ended || sequencePatience() == 0.0)
            for (const auto& report : decoder.giveUp()) keys.push_back(report);
        // Asked even when no byte came, since a modifier pressed alone sends none.
        if (console)
            if (const auto state = askConsole(STDIN_FILENO))
                keys = console->complete(std::move(keys), *state);
        reports.insert(reports.end(), keys.begin(), keys.end());
    }
};

Terminal::Terminal() : state_(std::make_unique<State>()) {
    const auto console = askConsole(STDIN_FILENO);
    if (!console) return;
    state_->console.emplace(*console);
    // A report without a key: the locks that are on already.
    state_->reports.push_back({.locks = console->locks & ~machine::shift::scrollLock});
}

Terminal::~Terminal() = default;

void Terminal::draw(const machine::Screen& screen) {
    // Writing to a console that Scroll Lock has halted would block.
    if (state_->console) state_->collect();
    state_->display.draw(screen);
}

void Terminal::invalidate() {
    state_->display.invalidate();
}

int Terminal::descriptor() const {
    return STDIN_FILENO;
}

std::optional<double> Terminal::patience() const {
    // Reports gathered by draw have already left the descriptor, which would not wake the caller
    // for them, so the wait is then 0.
    if (state_->console) return state_->reports.empty() ? consoleInterval : 0;
    return state_->sequencePatience();
}

std::vector<machine::InputEvent> Terminal::readEvents() {
    state_->collect();
    std::vector<machine::InputEvent> events;
    for (auto& report : state_->reports) {
        const auto place = state_->display.placeOf(report.row, report.column);
        report.row = place.row;
        report.column = place.column;
        state_->composer.add(report, events);
    }
    state_->reports.clear();
    return events;
}

std::vector<PrefixStep> Terminal::takePrefixSteps() {
    return state_->composer.takeSteps();
}

bool Terminal::inputEnded() const {
    return state_->ended;
}

void Terminal::emergencyRestore() {
    Display::restore();
}

}  // namespace launcher
