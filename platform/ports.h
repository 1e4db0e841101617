// Serial ports and printers, each a host device or file named to the launcher with --port.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace machine {

class Port {
public:
    // "COM1:9600,N,8,1" or "LPT1". Nothing when the port is not there. A printer's file is appended to.
    static std::optional<Port> open(std::string_view setting);

    Port(Port&& other) noexcept;
    Port& operator=(Port&& other) noexcept;
    ~Port();

    // False when the device refuses the bytes or takes none for too long.
    bool write(std::string_view bytes);
    // What has arrived, after waiting up to `seconds` of the machine's clock for the first byte.
    std::string read(double seconds);

private:
    explicit Port(int descriptor) : descriptor_(descriptor) {}
    int descriptor_ = -1;
};

// Lives in shared memory: plain data only.
struct PortTable {
    std::array<std::array<char, 1024>, 4> serial;
    std::array<std::array<char, 1024>, 3> printer;

    // False for a name other than COM1 to COM4 and LPT1 to LPT3, or a path that is too long.
    bool connect(std::string_view name, std::string_view hostPath);
};

}  // namespace machine
