#include "standins/command/redirection.h"

#include "platform/content_copy.h"
#include "platform/drives.h"

namespace interpreter {
namespace {

// A work file that cannot be made on a full disk is refused like one of a name that is taken.
bool isOnFullDisk(const std::string& path) {
    const auto canonical = files::canonicalPath(path);
    if (!canonical) return false;
    const auto space = drives::space(canonical->front());
    return space && space->free == 0;
}

}  // namespace

int Redirection::open(const Stage& stage, Streams& streams) {
    // The input comes first, so that a missing one costs no work file.
    if (stage.input && capitals(*stage.input) != "CON") {
        const std::string& path = *stage.input;
        auto opened =
            path.empty() || isDevice(path) ? DosError::accessDenied : File::open(path, OpenMode::read);
        if (!opened) return fail(opened.error(), path);
        input_ = *std::move(opened);
        streams.input = &input_;
    }
    if (!stage.output || capitals(*stage.output) == "CON") return success;
    return openOutput(*stage.output, stage.append, streams);
}

int Redirection::openOutput(const std::string& path, bool append, Streams& streams) {
    if (path.empty() || isDevice(path)) return fail(DosError::accessDenied, path);
    // NUL, in whatever folder, is no file to put in place.
    if (const auto device = File::open(path, OpenMode::read); device && device->isNul()) {
        auto opened = File::open(path, OpenMode::create);
        if (!opened) return fail(opened.error(), path);
        device_ = *std::move(opened);
        streams.output = &device_;
        return success;
    }
    drives::takeCriticalError();
    if (const DosError error = output_.open(path); error != DosError::none)
        return error == DosError::accessDenied && isOnFullDisk(path) ? failDiskFull() : fail(error, path);
    if (append && files::info(path)) {
        auto old = File::open(path, OpenMode::read);
        if (!old) return fail(old.error(), path);
        const auto copied = files::copyContent(*old, output_.file());
        if (!copied) return fail(copied.error(), path);
        if (*copied < old->size()) return failDiskFull();
    }
    target_ = path;
    mishapsBefore_ = mishaps(&output_.file());
    streams.output = &output_.file();
    return success;
}

int Redirection::close(int code) {
    if (target_.empty()) return code;
    // A short write has been told of already.
    if (mishaps(&output_.file()) != mishapsBefore_) return failure;
    if (!hasRoomLeft(output_.file())) return failDiskFull();
    if (const DosError error = output_.commit(); error != DosError::none) return fail(error, target_);
    return code;
}

}  // namespace interpreter
