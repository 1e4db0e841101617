/*
 * Collects each request from its packets, has the computer answer it and sends the reply before
 * reading the next. A halt ends the loop: quietly without text, as an exception with it.
 */
#include "launcher/server.h"

#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#include <stdexcept>

#include "platform/socket_link.h"

namespace launcher {

using machine::link::ReplyPacket;
using machine::link::RequestPacket;

void serve(int socket, Computer& computer, const std::function<void()>& awaitCall) {
    struct {
        RequestPacket header;
        char text[RequestPacket::maxText];
    } packet;
    std::string text;
    for (std::uint64_t unfinished = 0;;) {
        awaitCall();
        const ssize_t size = recv(socket, &packet, sizeof packet, 0);
        if (size < 0 && errno == EINTR) continue;
        // A size of 0, when the other end has closed, also ends the run here.
        if (size < static_cast<ssize_t>(sizeof packet.header)) {
            throw std::runtime_error("I programmi di NAVRO sono stati interrotti.");
        }
        const auto& [tag, continued, request] = packet.header;
        // A new tag drops what an unfinished sender had left, so its text does not run into the
        // next request.
        if (tag != unfinished) text.clear();
        text.append(packet.text, size - sizeof packet.header);
        unfinished = continued ? tag : 0;
        if (continued) continue;

        if (request.call == machine::link::Call::halt) {
            if (text.empty()) return;
            // What a failing program printed goes with the machine's screen, and is the best explanation.
            if (!computer.lastWords().empty()) text += ' ' + computer.lastWords();
            throw std::runtime_error(text);
        }
        try {
            const ReplyPacket reply{tag, computer.answer(request, text)};
            // MSG_NOSIGNAL turns a vanished receiver into a failed send instead of a SIGPIPE.
            send(socket, &reply, sizeof reply, MSG_NOSIGNAL);
        } catch (const CallerGone&) {
            continue;
        }
    }
}

void awaitCall(int socket, Signals& signals) {
    pollfd watched[] = {{socket, POLLIN, 0}, {signals.descriptor(), POLLIN, 0}};
    while (watched[0].revents == 0) {
        // An interrupted poll leaves revents at 0 and the loop sleeps again; take may throw and so
        // end the wait.
        if (poll(watched, 2, -1) > 0 && watched[1].revents != 0) signals.take();
    }
}

}  // namespace launcher
