// Serial ports on a pseudo-terminal, and the printer.
#include "platform/ports.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/clock.h"
#include "tests/support/pseudo_terminal.h"
#include "tests/support/test_machine.h"

namespace {

using machine::Port;
using namespace std::string_view_literals;

// The name is given in lower case with a blank after the colon, so opening has to accept loose
// spelling of the setting. The speed is then read back from the device itself, which shows that
// the setting reached the line.
TEST(SerialPort, PassesEveryByteBothWaysAtItsSpeed) {
    support::TestMachine computer;
    support::PseudoTerminal device;
    computer.connectPort("COM2", device.path());
    auto port = Port::open("com2: 4800,N,8,1");
    ASSERT_TRUE(port);
    const termios line = device.modes();
    EXPECT_EQ(cfgetospeed(&line), static_cast<speed_t>(B4800));

    // The sv literal keeps the zero byte in the middle, where a plain C string would end after
    // five of the eight bytes. The others include carriage return, line feed, 0x13 and 0x03, which
    // a terminal line not in raw mode would translate or act upon.
    constexpr auto bytes = "\xB0\x1A\n\r\n\0\x13\x03"sv;
    EXPECT_TRUE(port->write(bytes));
    EXPECT_TRUE(device.awaitOutput(bytes));
    device.type(bytes);
    EXPECT_EQ(port->read(4), bytes);

    // The argument of read is a time in seconds, not a count: read(4) returned eight bytes above,
    // and with nothing left to read it waits its full four seconds.
    const double before = machine::clock::elapsed();
    EXPECT_EQ(port->read(4), "");
    EXPECT_NEAR(machine::clock::elapsed() - before, 4, 0.01);
}

TEST(SerialPort, IsNotThereWithoutADeviceOrWithAWrongSetting) {
    support::TestMachine computer;
    support::PseudoTerminal device;
    computer.connectPort("COM1", device.path());
    // No file is created at this path, so COM3 is connected and its device is still missing.
    computer.connectPort("COM3", computer.hostFolder() + "/unplugged");
    for (const char* setting :
         {"COM2:9600,N,8,1", "COM3:9600", "COM5", "COM0", "COM1:9601", "COM1:9600,X", "LPT1", ""})
        EXPECT_FALSE(Port::open(setting)) << setting;
}

TEST(SerialPort, AWriteFailsWhenTheDeviceTakesNothingOrIsGone) {
    support::TestMachine computer;
    support::PseudoTerminal device;
    computer.connectPort("COM1", device.path());
    auto port = Port::open("COM1:9600,N,8,1").value();
    // A mebibyte is more than a pseudo-terminal buffers, and nobody reads the other end, so write
    // must give up and return false instead of blocking for good.
    EXPECT_FALSE(port.write(std::string(1 << 20, 'x')));
    device.hangUp();
    EXPECT_FALSE(port.write("x"));
    EXPECT_EQ(port.read(1), "");
}

TEST(Printer, AppendsToItsFileAndReportsFailures) {
    support::TestMachine computer;
    computer.connectPort("LPT1", computer.hostFolder() + "/STAMPA.TXT");
    for (const char* page : {"uno\r\n", "due\f"}) EXPECT_TRUE(Port::open("LPT1:").value().write(page));
    EXPECT_EQ(computer.readFile("C:\\STAMPA.TXT"), "uno\r\ndue\f");

    // /dev/full can be opened but refuses every write for lack of space, so here the failure has
    // to come from write and not from open.
    computer.connectPort("LPT2", "/dev/full");
    EXPECT_FALSE(Port::open("LPT2").value().write("x"));

    const auto pipe = computer.hostFolder() + "/pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    computer.connectPort("LPT3", pipe);
    EXPECT_FALSE(Port::open("LPT3")) << "nobody reads";
    // The reader opens without blocking because no writer exists yet. It is closed only after the
    // printer is open, so the write meets a broken pipe, which must come back as false and not end
    // the process with SIGPIPE.
    const int reader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    auto printer = Port::open("LPT3").value();
    close(reader);
    EXPECT_FALSE(printer.write("x"));
}

}  // namespace
