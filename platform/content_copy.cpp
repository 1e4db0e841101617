#include "platform/content_copy.h"

#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "platform/host_disk.h"
#include "platform/shared_state.h"

namespace machine::files {
namespace {

constexpr std::int64_t blockSize = 1 << 20;
// copy_file_range takes at most this much in one call on some kernels.
constexpr std::int64_t largestStep = 1 << 30;

bool isFull(int error) {
    return error == ENOSPC || error == EDQUOT || error == EFBIG;
}

// Through the machine's own calls, which keep the count of a disk with a capacity.
Result<std::int64_t> copyInBlocks(File& from, File& to, std::int64_t left) {
    std::string block(std::min(left, blockSize), '\0');
    std::int64_t done = 0;
    while (done < left) {
        const auto count =
            from.read({block.data(), static_cast<std::size_t>(std::min(left - done, blockSize))});
        if (!count) return count.error();
        if (*count == 0) break;
        const auto written = to.write({block.data(), *count});
        if (!written) return written.error();
        done += *written;
        if (*written < *count) break;
    }
    return done;
}

// A whole file into an empty one, sharing its blocks.
bool clone(File& from, File& to, std::int64_t size) {
    if (from.position() != 0 || to.size() != 0 ||
        ioctl(to.hostDescriptor(), FICLONE, from.hostDescriptor()) != 0)
        return false;
    from.seek(size);
    to.seek(size);
    return true;
}

}  // namespace

Result<std::int64_t> copyContent(File& from, File& to) {
    // Checks the disk and marks the file as changed, as every write does.
    if (const auto begun = to.write({}); !begun) return begun.error();
    const std::int64_t left = std::max<std::int64_t>(from.size() - from.position(), 0);
    const DriveTable::Slot* disk = shared().drives.find(to.drive());
    if (disk && disk->capacity > 0) return copyInBlocks(from, to, left);
    if (left > 0 && clone(from, to, left)) return left;

    std::int64_t done = 0;
    while (done < left) {
        const ssize_t count = copy_file_range(from.hostDescriptor(), nullptr, to.hostDescriptor(), nullptr,
                                              std::min(left - done, largestStep), 0);
        if (count > 0) {
            done += count;
        } else if (count == 0 || isFull(errno)) {
            break;
        } else if (errno == EXDEV || errno == EINVAL || errno == EOPNOTSUPP || errno == ENOSYS ||
                   errno == EBADF) {
            // Another file system, or one that cannot: what is left goes through the program.
            const auto rest = copyInBlocks(from, to, left - done);
            if (!rest) return rest.error();
            done += *rest;
            break;
        } else if (errno != EINTR) {
            return storage::lastError(to.drive(), storage::Access::writing);
        }
    }
    // The kernel's writes do not keep a date that the file was given.
    static_cast<void>(to.write({}));
    return done;
}

}  // namespace machine::files
