// The machine's drives as a whole: kind, current folder, space, label, and what went wrong with a disk.
// Drives are named by their letter, in either case.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/result.h"

namespace machine::drives {

enum class Kind { absent, removable, fixed };
// A: is always there as a removable drive, with or without a disk.
Kind kind(char drive);
// Whether the host reaches the drive's folder over a network.
bool isRemote(char drive);
constexpr char bootDrive = 'C';

// The current drive and folders belong to the machine, not to the program.
char current();
DosError setCurrent(char drive);
// Without the drive and the leading "\": empty at the root.
Result<std::string> currentFolder(char drive);
// Changes the current folder of the path's drive, not the current drive.
DosError changeFolder(std::string_view path);

struct Space {
    std::int64_t total = 0;
    std::int64_t free = 0;
    int clusterSize = 0;
};
Result<Space> space(char drive);

struct Media {
    std::string label;  // up to 11 characters, empty when the disk has none
    std::uint32_t serial = 0;
};
Result<Media> media(char drive);
DosError setMedia(char drive, const Media& media);

int floppyCount();
char singleFloppyLetter();
// As the set-up memory has it: 0 none, 1 and 2 five and a quarter inches, 3 and above three and a half.
int floppyType(char drive);
// True once after each change of a removable disk.
bool diskChanged(char drive);

enum class Fault { writeProtected = 0, notReady = 2, writeFailed = 10, readFailed = 11, unformatted = 12 };
struct CriticalError {
    Fault fault;
    char drive;
};
// The last critical error of this program, which the call forgets.
std::optional<CriticalError> takeCriticalError();

}  // namespace machine::drives
