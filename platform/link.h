// What joins a program to the computer: a socket to the launcher, or a direct call inside a test.
// Only platform/, launcher/ and tests look here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/drive_table.h"
#include "platform/keyboard.h"
#include "platform/process.h"

namespace machine::link {

enum class Call : std::uint8_t {
    readEvent,
    peekEvent,
    putBack,
    flushKeyboard,
    flushBurst,
    waitFor,
    waitIdle,
    mark,
    rewind,
    takeBreak,  // whether Ctrl+C has been pressed, while a host program runs

    sleep,
    tone,
    print,
    setSpoken,

    newInitialise,
    newOpenChannel,
    newParameter,
    newCommand,
    newSpeak,
    newStop,
    newStatus,
    newAwaitSilence,
    oldPacket,  // the text is the packet, `number` bytes long, and then the far text
    oldStatus,

    programStarted,
    programEnded,    // `number` is an Ending
    programResumed,  // `number` is the exit code of the child that it waited for

    // Of the start-up loop only.
    coldStart,
    reloadDrivers,
    halt,  // the text names the failure, if there was one
};

enum class Ending { exited, crashed, hostProgramKilled };

struct Request {
    Call call;
    std::int64_t number = 0;
    std::int64_t value = 0;
    double seconds = 0;
    InputEvent event;
};

struct Reply {
    bool yes = false;
    std::int64_t number = 0;
    InputEvent event;
};

class Link {
public:
    virtual ~Link() = default;
    virtual Reply call(const Request& request, std::string_view text) = 0;

    // As in process.h. The first two never return.
    virtual void exit(int code) = 0;
    virtual void restartMachine() = 0;
    virtual bool canStart(std::string_view programFile) = 0;
    virtual DosError replace(std::string_view programFile) = 0;
    virtual process::Outcome run(const process::Command& command) = 0;
};

// Null in a process that no launcher started.
Link* current();
void install(Link* link);
// Without a link every reply is empty.
Reply call(const Request& request, std::string_view text = {});

// The running program. Input and output are host descriptors, or -1 for the keyboard and the screen.
struct Program {
    std::string name;
    std::vector<std::string> arguments;
    int input = -1;
    int output = -1;
    char outputDrive = 0;  // 0 for the screen and for NUL
};
Program& program();

// "CALCOLO" for "c:\navro\prog\calcolo.exe".
std::string programName(std::string_view programFile);

// The child that a command describes. While it lives, its files' positions belong to their descriptors.
class Child {
public:
    explicit Child(const process::Command& command);
    ~Child();
    Child(const Child&) = delete;

    const Program& program() const { return program_; }

private:
    const process::Command& command_;
    Program program_;
};

// What a program adds to its redirected output, which counts against the size of that file's disk.
class OutputGrowth {
public:
    explicit OutputGrowth(const Program& program);
    // Books the growth. False when some of it had to be cut off.
    bool fit() const;

private:
    int descriptor_;
    DriveTable::Slot* limitedDisk_ = nullptr;
    std::int64_t sizeBefore_ = 0;
};

}  // namespace machine::link
