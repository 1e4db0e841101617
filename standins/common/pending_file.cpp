#include "standins/common/pending_file.h"

#include "platform/command_line.h"
#include "standins/common/names.h"

namespace tools {

using namespace machine;

std::string freeWorkName(std::string_view folder) {
    for (int number = 0;; ++number)
        if (auto path = joinPath(folder, "~" + std::to_string(number) + ".$$$"); !files::info(path))
            return path;
}

PendingFile::~PendingFile() {
    // Once its diskette has been taken out, the name may be that of another disk's file.
    const bool inserted = !file_.isOpen() || static_cast<bool>(file_.read({}));
    file_.close();
    if (!written_.empty() && inserted) files::remove(written_);
}

DosError PendingFile::open(const std::string& target, std::string_view namesake) {
    const auto existing = files::info(target);
    if (existing && (existing->attributes & (attribute::readOnly | attribute::folder)))
        return DosError::accessDenied;
    target_ = target;
    namesake_ = namesake;
    replaces_ = static_cast<bool>(existing);
    return create(command::folderPart(target));
}

DosError PendingFile::openUnnamed(std::string_view folder) {
    return create(folder);
}

DosError PendingFile::create(std::string_view folder) {
    auto created = files::createWorkFile(folder);
    if (!created) return created.error();
    file_ = std::move(created->file);
    written_ = std::move(created->path);
    return DosError::none;
}

// Only what would take the place of an older file is forced to the disk, which costs little.
DosError PendingFile::commit() {
    DosError error = replaces_ ? file_.sync() : DosError::none;
    file_.close();
    if (error == DosError::none) error = files::replace(written_, target_, namesake_);
    if (error == DosError::none) written_.clear();
    return error;
}

DosError PendingFile::commitAs(std::string_view longName) {
    file_.close();
    const DosError error = files::setLongName(written_, longName);
    if (error == DosError::none) written_.clear();
    return error;
}

}  // namespace tools
