// The link of a real program: calls travel to the launcher over a socket, and programs are host processes.
#pragma once

#include <cstddef>

#include "platform/link.h"

namespace machine::link {

// Every program shares one socket. The tag tells a caller its own reply from one that was meant for a
// program that died waiting.
struct RequestPacket {
    static constexpr std::size_t maxText = 32768;  // follows this header
    std::uint64_t tag;
    bool continued;  // the text goes on in the next packet
    Request request;
};

struct ReplyPacket {
    std::uint64_t tag;
    Reply reply;
};

// The descriptors that our programs inherit.
struct Connection {
    int socket = -1;
    int memory = -1;
};

class SocketLink : public Link {
public:
    explicit SocketLink(Connection connection);

    Reply call(const Request& request, std::string_view text) override;
    void exit(int code) override;
    void restartMachine() override;
    bool canStart(std::string_view programFile) override;
    DosError replace(std::string_view programFile) override;
    process::Outcome run(const process::Command& command) override;

    // Like run, but it returns also when the machine restarts: for the start-up loop.
    process::Outcome runToEnd(const process::Command& command);

private:
    void announce(const std::string& name);

    Connection connection_;
    std::uint64_t tag_;
    int level_;  // this program's
};

}  // namespace machine::link
