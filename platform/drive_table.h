// Which host folder stands behind each drive letter. The launcher fills the table; programs use drives.h.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace machine {

struct Disk {
    std::string hostFolder;
    bool readOnly = false;
    std::int64_t capacity = 0;  // 0: as much as the host has
    bool formatted = true;
};

// Lives in shared memory: plain data only.
struct DriveTable {
    struct Slot {
        bool mapped;
        bool readOnly;
        bool formatted;
        bool changed;
        bool seen;  // a program has looked at the disk since it was inserted
        std::uint32_t insertions;
        std::int64_t capacity;
        std::int64_t used;       // of a disk with a capacity; negative until it is counted
        std::uint64_t identity;  // of the host folder when last seen; 0 when it was missing
        std::array<char, 4096> hostFolder;
        std::array<char, 1024> currentFolder;
    };
    std::array<Slot, 26> slots;
    char current;

    // Maps a drive, or changes the disk of a removable one.
    void insert(char drive, const Disk& disk);
    void eject(char drive);
    // Back to C:\ and to the root of every drive, as after a cold start.
    void resetFolders();

    // For a letter of either case; null for any other character.
    Slot* find(char drive);
};

}  // namespace machine
