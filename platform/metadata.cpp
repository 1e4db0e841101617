#include "platform/metadata.h"

#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <optional>
#include <utility>

namespace machine::storage {
namespace {

// One byte, and only on entries that differ from the ordinary.
constexpr char bitsAttribute[] = "user.navro.attributes";
constexpr Attributes concealed = attribute::hidden | attribute::system;
constexpr mode_t anyWrite = S_IWUSR | S_IWGRP | S_IWOTH;
constexpr int firstYear = 80, lastYear = 207;  // counted from 1900

Attributes ordinaryBits(const Status& status) {
    return S_ISDIR(status.st_mode) ? attribute::none : attribute::archive;
}

// A read-only folder still takes new files, so its bit cannot be a permission.
Attributes storedBits(const Status& status) {
    return concealed | attribute::archive | (S_ISDIR(status.st_mode) ? attribute::readOnly : attribute::none);
}

// The host's call that reads an attribute of a name in an open folder, which older headers lack.
constexpr long getxattratCall = 464;
struct AttributeBuffer {
    std::uint64_t value;
    std::uint32_t size;
    std::uint32_t flags;
};
// Until the host says it has no such call, or a filter forbids it. Several threads may look at once.
std::atomic<bool> relativeLooks = true;

}  // namespace

ssize_t readAttributeAt(int folder, const std::string& name, const std::string& absolutePath,
                        const char* attribute, void* value, std::size_t size) {
    if (relativeLooks) {
        AttributeBuffer buffer{reinterpret_cast<std::uintptr_t>(value), static_cast<std::uint32_t>(size), 0};
        const ssize_t length = syscall(getxattratCall, folder, name.c_str(), AT_SYMLINK_NOFOLLOW, attribute,
                                       &buffer, sizeof buffer);
        if (length >= 0 || (errno != ENOSYS && errno != EPERM)) return length;
        relativeLooks.store(false);
    }
    return lgetxattr(absolutePath.c_str(), attribute, value, size);
}

namespace {

Attributes withHostBits(Attributes stored, const Status& status) {
    return (stored & storedBits(status)) | (S_ISDIR(status.st_mode) ? attribute::folder : attribute::none) |
           (isReadOnly(status) ? attribute::readOnly : attribute::none);
}

bool storeBits(int descriptor, const Status& status, Attributes bits) {
    const int result = bits == ordinaryBits(status) ? fremovexattr(descriptor, bitsAttribute)
                                                    : fsetxattr(descriptor, bitsAttribute, &bits, 1, 0);
    return result == 0 || errno == ENODATA || (errno == ENOTSUP && !(bits & concealed));
}

}  // namespace

bool isReadOnly(const Status& status) {
    return S_ISREG(status.st_mode) && !(status.st_mode & S_IWUSR);
}

Attributes attributesOf(const std::string& absolutePath, const Status& status) {
    Attributes stored = ordinaryBits(status);
    lgetxattr(absolutePath.c_str(), bitsAttribute, &stored, 1);
    return withHostBits(stored, status);
}

Attributes attributesAt(int folder, const std::string& name, const std::string& absolutePath,
                        const Status& status) {
    Attributes stored = ordinaryBits(status);
    readAttributeAt(folder, name, absolutePath, bitsAttribute, &stored, 1);
    return withHostBits(stored, status);
}

Attributes attributesOf(int descriptor, const Status& status) {
    Attributes stored = ordinaryBits(status);
    fgetxattr(descriptor, bitsAttribute, &stored, 1);
    return withHostBits(stored, status);
}

bool storeAttributes(int descriptor, const Status& status, Attributes attributes) {
    mode_t mode = status.st_mode & ALLPERMS;
    const auto changeMode = [&](mode_t wanted) {
        return std::exchange(mode, wanted) == wanted || fchmod(descriptor, wanted) == 0;
    };
    const Attributes bits = attributes & storedBits(status);
    const bool bitsChange = bits != (attributesOf(descriptor, status) & storedBits(status));
    if (S_ISDIR(status.st_mode)) return !bitsChange || storeBits(descriptor, status, bits);

    // The host lets only a writable file's extended attributes change.
    const bool stored = !bitsChange || (changeMode(mode | S_IWUSR) && storeBits(descriptor, status, bits));
    return changeMode(attributes & attribute::readOnly ? mode & ~anyWrite : mode | S_IWUSR) && stored;
}

namespace {

FileStamp stampAt(std::time_t time) {
    std::tm local{};
    if (!localtime_r(&time, &local)) local.tm_year = time < 0 ? 0 : lastYear + 1;
    if (local.tm_year < firstYear) local = {.tm_mday = 1, .tm_year = firstYear};
    if (local.tm_year > lastYear)
        local = {.tm_sec = 58, .tm_min = 59, .tm_hour = 23, .tm_mday = 31, .tm_mon = 11, .tm_year = lastYear};
    return {static_cast<std::uint16_t>((local.tm_year - firstYear) << 9 | (local.tm_mon + 1) << 5 |
                                       local.tm_mday),
            static_cast<std::uint16_t>(local.tm_hour << 11 | local.tm_min << 5 | local.tm_sec / 2)};
}

std::time_t timeAt(FileStamp stamp) {
    std::tm local{.tm_sec = (stamp.time & 31) * 2,
                  .tm_min = stamp.time >> 5 & 63,
                  .tm_hour = stamp.time >> 11,
                  .tm_mday = stamp.date & 31,
                  .tm_mon = (stamp.date >> 5 & 15) - 1,
                  .tm_year = (stamp.date >> 9) + firstYear};
    // mktime would look at the host's time zone file at every call.
    const auto offsetAt = [](std::time_t time) {
        std::tm there{};
        localtime_r(&time, &there);
        return there.tm_gmtoff;
    };
    const std::time_t asUniversal = timegm(&local);
    return asUniversal - offsetAt(asUniversal - offsetAt(asUniversal));
}

}  // namespace

// Files are mostly made a few at a second, so the last answer is often the next one, while the host's time
// zone stays the one that it last read.
struct Zone {
    long offset = ::timezone;
    const char* names[2] = {tzname[0], tzname[1]};
    bool operator==(const Zone&) const = default;
};

template <class From, class To>
struct LastAnswer {
    Zone zone;
    From from;
    To to;
};

FileStamp stampOf(std::time_t time) {
    static std::optional<LastAnswer<std::time_t, FileStamp>> last;
    if (last && last->from == time && last->zone == Zone{}) return last->to;
    const FileStamp stamp = stampAt(time);
    last.emplace(Zone{}, time, stamp);
    return stamp;
}

std::time_t timeOf(FileStamp stamp) {
    static std::optional<LastAnswer<FileStamp, std::time_t>> last;
    if (last && last->from == stamp && last->zone == Zone{}) return last->to;
    const std::time_t time = timeAt(stamp);
    last.emplace(Zone{}, stamp, time);
    return time;
}

}  // namespace machine::storage
