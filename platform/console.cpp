/*
 * Output goes to the program's redirected descriptor if it has one, and otherwise to the screen:
 * over the link when there is one, else to the host's standard output as UTF-8 without carriage
 * returns. Errors skip the first choice. Input likewise comes from the redirected descriptor or
 * from the keyboard.
 */
#include "platform/console.h"

#include <unistd.h>

#include "platform/codepage.h"
#include "platform/link.h"
#include "platform/shared_state.h"

namespace machine::console {
namespace {

bool writeAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        // The host may take only a part of the bytes, so the rest is offered again.
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written <= 0) return false;
        bytes.remove_prefix(written);
    }
    return true;
}

bool writeToScreen(std::string_view text) {
    if (link::current()) {
        link::call({link::Call::print}, text);
        return true;
    }
    std::string hostText = codepage::toUtf8(text);
    std::erase(hostText, '\r');
    return writeAll(STDOUT_FILENO, hostText);
}

}  // namespace

bool write(std::string_view text) {
    const int output = link::program().output;
    if (output < 0) return writeToScreen(text);
    // Must exist before the bytes are written; fit() is called first below so that it runs even
    // after a failed write.
    const link::OutputGrowth growth(link::program());
    const bool written = writeAll(output, text);
    return growth.fit() && written;
}

bool writeLine(std::string_view text) {
    return write(std::string(text) + "\r\n");
}

void writeError(std::string_view line) {
    writeToScreen(std::string(line) + "\r\n");
}

bool inputRedirected() {
    return link::program().input >= 0;
}

std::optional<char> readCharacter() {
    if (inputRedirected()) {
        char byte = 0;
        return ::read(link::program().input, &byte, 1) == 1 ? std::optional(byte) : std::nullopt;
    }
    for (;;) {
        if (!keyboard::waitIdle(3600)) continue;
        // Events other than keys are taken and dropped while waiting.
        const auto event = keyboard::read();
        if (event && event->kind == InputEvent::Kind::key) return event->character;
    }
}

void setSpoken(bool spoken) {
    link::call({link::Call::setSpoken, spoken});
}

bool isSpoken() {
    return shared().consoleSpoken;
}

}  // namespace machine::console
