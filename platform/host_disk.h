// The host's side of a drive: reaching into its folder and never beyond, and host errors as DOS errors.
// Private to the drives.
#pragma once

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/drive_table.h"
#include "platform/drives.h"
#include "platform/result.h"

namespace machine::storage {

using Status = struct stat;

// Holds the label and serial number of a disk whose host has no extended attributes. Never listed.
constexpr char mediaFile[] = ".navro-disk";
// Names the folders of the disk where work files were made, for their removal at the next start. Never
// listed.
constexpr char workNote[] = ".navro-work";
// The note as it is being rewritten, before it takes the note's place.
constexpr char workNoteDraft[] = ".navro-work.new";
inline bool isMachineFile(std::string_view name) {
    return name == mediaFile || name == workNote || name == workNoteDraft;
}

class Handle {
public:
    Handle() = default;
    explicit Handle(int descriptor) : descriptor_(descriptor) {}
    Handle(Handle&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}
    Handle& operator=(Handle other) noexcept {
        std::swap(descriptor_, other.descriptor_);
        return *this;
    }
    ~Handle();  // leaves errno alone

    explicit operator bool() const { return descriptor_ >= 0; }
    int get() const { return descriptor_; }

private:
    int descriptor_ = -1;
};

// The disk in a drive, for the length of one call. A removable one does not stay open, so the host can
// unmount it.
struct Volume {
    char drive = 0;
    DriveTable::Slot* slot = nullptr;
    std::shared_ptr<const Handle> root;

    static Result<Volume> open(char drive);
    DosError checkWritable() const;
};

// Notices that the host folder has gone, or that another has taken its place. Opening a removable volume does
// too.
void lookAtDisk(DriveTable::Slot& slot);

// Records a critical error and returns DosError::critical.
DosError fail(drives::Fault fault, char drive);
// The DOS form of errno.
enum class Access { reading, writing };
DosError lastError(char drive, Access access);

// Opens a path that has no ".." below a folder, following no link at any level and never blocking.
Handle openBeneath(int folder, const std::string& path, int flags);
// The same, one level at a time, for kernels and sandboxes without openat2.
Handle openStepwise(int folder, std::string_view path, int flags);
// The path, from the root, of the plain file to which a link leads without leaving the drive.
std::optional<std::string> followLink(int root, std::string path, Status& target);
// Returns false and sets errno, to EEXIST when the target is there.
bool renameWithoutReplacing(int fromFolder, const std::string& from, int toFolder, const std::string& to);
enum class Listed { all, unlessKnownAsFileOrFolder };
// Without ".", ".." and the machine's own files; sets errno on failure.
std::optional<std::vector<std::string>> readNames(int folder, Listed listed = Listed::all);
// In nanoseconds; 0 where the host does not keep it.
std::int64_t birthTime(int folder, const std::string& name);
std::string joinHost(const std::string& folder, std::string_view name);

// Rations checks that are only there to catch changes made behind our back. At a person's pace every check is
// made; in a long run of operations they take a small share of the time, however large the disk.
class Allowance {
public:
    bool available() const { return Clock::now() + reserve > repaid_; }

    template <class Work>
    auto spend(Work&& work) {
        const auto start = Clock::now();
        auto result = work();
        repaid_ = std::max(repaid_, start) + (Clock::now() - start) * share;
        return result;
    }

private:
    using Clock = std::chrono::steady_clock;
    static constexpr int share = 20;
    static constexpr std::chrono::milliseconds reserve{200};
    Clock::time_point repaid_;
};

// Bookkeeping of a disk with a capacity; for other disks these do nothing.
void recountUsage(const Volume& volume);
void addUsage(DriveTable::Slot& slot, std::int64_t bytes);
std::int64_t roomLeft(const DriveTable::Slot& slot);

}  // namespace machine::storage
