// The memory that the launcher shares with every program. Only platform/, launcher/ and tests look here.
#pragma once

#include <array>
#include <cstdint>

#include "platform/drive_table.h"
#include "platform/keyboard.h"
#include "platform/ports.h"
#include "platform/video.h"

namespace machine {

struct ClockState {
    bool isVirtual;
    std::int64_t virtualMicroseconds;
    std::int64_t shift;  // microseconds by which the machine's time of day leads its source
};

// Written by the launcher at any moment, so both sides go through std::atomic_ref.
struct KeyboardState {
    bool quiet;  // a look at the keyboard would find nothing, so it need not leave the program
    ShiftState shift;
    std::uint32_t keysPressed;
};

// How the launcher found its terminal, so that whoever outlives it can leave the terminal so.
struct TerminalRestoration {
    bool owed;
    std::array<char, 256> device;          // the host path
    std::array<unsigned char, 128> modes;  // the host's modes of the line, as they were
    std::array<char, 512> sequence;        // what undoes the screen's and the keyboard's switches
    int length;
};

// Plain data only. One program runs at a time, and the launcher touches this only while that program waits
// for a reply, so nothing is locked. It may read the screen at any time, to show the progress of long work.
struct SharedState {
    Screen screen;
    DriveTable drives;
    PortTable ports;
    ClockState clock;
    KeyboardState keyboard;
    int lastMouseRow;  // 0: no limit
    bool newDriverLoaded;
    bool oldDriverLoaded;
    bool consoleSpoken;
    bool restarting;  // every waiting parent ends when it sees this
    TerminalRestoration terminal;
    std::array<char, 16> runningProgram;  // the last one started, through any number of chains
    // What runs at each level, through its chains: 1 is what the start-up loop started, 2 its child, ...
    int programLevel;
    std::array<std::array<char, 16>, 16> programAtLevel;
    std::array<char, 4096> programsFolder;  // on the host
    std::array<char, 32768> environment;    // NAME=value and a 0, and another 0 after the last
};

// A process that has adopted no memory has a blank state of its own.
SharedState& shared();
void adoptShared(SharedState* state);

}  // namespace machine
