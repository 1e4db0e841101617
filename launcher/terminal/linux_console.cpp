/*
 * Asks the console which modifiers and locks are on, and completes the bare keys read from it.
 * askConsole takes a snapshot, and ConsoleKeys::complete compares it with the one before to find
 * what went down or up in between. Modifier presses go out first, then locks, keys and releases,
 * so that a key falls between the press and the release of its modifier. Snapshots must come in
 * order of time, as each becomes the base for the next.
 */
#include "launcher/terminal/linux_console.h"

#include <linux/kd.h>
#include <linux/keyboard.h>
#include <linux/tiocl.h>
#include <linux/vt.h>
#include <sys/ioctl.h>
#include <sys/sysmacros.h>
#include <termios.h>

#include "platform/clock.h"

namespace launcher {
namespace {

using machine::ShiftState;
namespace shift = machine::shift;

bool isInFront(int descriptor) {
    unsigned device = 0;
    vt_stat consoles{};
    if (ioctl(descriptor, TIOCGDEV, &device) != 0 || ioctl(descriptor, VT_GETSTATE, &consoles) != 0)
        return true;
    return consoles.v_active == minor(device);
}

// A named key takes the modifiers that are held. A character already shows what Shift made of it
// and stays as it came, except that a letter which has some modifier gains the others, such as
// Shift besides Ctrl.
Keystroke withModifiers(Keystroke stroke, ShiftState held) {
    if (!isCharacter(stroke.key) && held != 0) stroke.modifiers = held;
    if (isLetter(stroke.key) && stroke.modifiers != 0) stroke.modifiers |= held;
    return stroke;
}

}  // namespace

std::optional<ConsoleState> askConsole(int descriptor) {
    // The same byte carries the request in and the state out.
    char modifiers = TIOCL_GETSHIFTSTATE, locks = 0;
    if (ioctl(descriptor, KDGKBLED, &locks) != 0 || ioctl(descriptor, TIOCLINUX, &modifiers) != 0)
        return std::nullopt;
    ConsoleState state{.inFront = isInFront(descriptor), .seconds = machine::clock::elapsed()};
    if (modifiers & (1 << KG_SHIFT | 1 << KG_SHIFTL | 1 << KG_SHIFTR)) state.modifiers |= shift::left;
    if (modifiers & (1 << KG_CTRL | 1 << KG_CTRLL | 1 << KG_CTRLR)) state.modifiers |= shift::ctrl;
    if (modifiers & 1 << KG_ALT) state.modifiers |= shift::alt;
    if (locks & K_NUMLOCK) state.locks |= shift::numLock;
    if (locks & K_CAPSLOCK) state.locks |= shift::capsLock;
    if (locks & K_SCROLLLOCK) {
        state.locks |= shift::scrollLock;
        // Only output that was stopped by tcflow is restarted by it, and that puts out the lock too.
        tcflow(descriptor, TCOOFF);
        tcflow(descriptor, TCOON);
    }
    return state;
}

std::vector<Report> ConsoleKeys::complete(std::vector<Report> keys, const ConsoleState& state) {
    std::vector<Report> reports;
    const auto reportModifiers = [&](Report::Kind kind, ShiftState changed) {
        for (const char32_t code : {key::shift, key::ctrl, key::alt})
            if (changed & modifierBit(code)) reports.push_back({kind, {code, state.modifiers}});
    };
    if (state.inFront && last_.inFront)
        reportModifiers(Report::Kind::press, state.modifiers & ~last_.modifiers);
    else
        reports.push_back({Report::Kind::focusLost});

    // For Num Lock and Caps Lock a change either way is a press. Scroll Lock is masked out of the
    // old state, so each snapshot that has it counts as a press.
    const ShiftState pressedLocks = state.locks ^ (last_.locks & ~shift::scrollLock);
    for (const char32_t code : {key::scrollLock, key::numLock, key::capsLock})
        if (pressedLocks & lockBit(code)) reports.push_back({.stroke = {code}});

    for (auto& report : keys) {
        report.stroke = withModifiers(report.stroke, state.modifiers);
        report.locks = state.locks & ~shift::scrollLock;
        reports.push_back(report);
    }
    // The usual keymaps send nothing for Ctrl with a function key, so only its length tells a tap on Ctrl
    // from such a combination.
    constexpr double longestTap = 0.25;
    if (state.modifiers & ~last_.modifiers & shift::ctrl) ctrlDownAt_ = state.seconds;
    // Ctrl held for 0.4 seconds is over the limit, and focusLost then goes out before its release.
    if ((last_.modifiers & ~state.modifiers & shift::ctrl) && state.seconds - ctrlDownAt_ > longestTap)
        reports.push_back({Report::Kind::focusLost});
    reportModifiers(Report::Kind::release, last_.modifiers & ~state.modifiers);
    last_ = state;
    return reports;
}

}  // namespace launcher
