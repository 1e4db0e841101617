// The memory that the launcher shares with every program. Only platform/, launcher/ and tests look here.
#pragma once

#include "platform/drive_table.h"
#include "platform/ports.h"
#include "platform/video.h"

namespace machine {

// Plain data only. One program runs at a time, and the launcher touches this only while that program waits
// for a reply, so nothing is locked.
struct SharedState {
    Screen screen;
    DriveTable drives;
    PortTable ports;
};

// A process that has adopted no memory has a blank state of its own.
SharedState& shared();
void adoptShared(SharedState* state);

}  // namespace machine
