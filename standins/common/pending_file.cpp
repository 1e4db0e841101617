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
    file_.close();
    if (!written_.empty()) files::remove(written_);
}

DosError PendingFile::open(const std::string& target, std::string_view namesake) {
    const auto existing = files::info(target);
    if (!existing) return create(target, namesake);
    if (existing->attributes & (attribute::readOnly | attribute::folder)) return DosError::accessDenied;
    replaced_ = target;
    return openUnnamed(command::folderPart(target));
}

DosError PendingFile::openUnnamed(std::string_view folder) {
    return create(freeWorkName(folder), {});
}

DosError PendingFile::create(const std::string& path, std::string_view namesake) {
    auto created = File::open(path, OpenMode::create, namesake);
    if (!created) return created.error();
    file_ = *std::move(created);
    written_ = path;
    return DosError::none;
}

DosError PendingFile::commit() {
    DosError error = replaced_.empty() ? DosError::none : file_.sync();
    file_.close();
    if (error == DosError::none && !replaced_.empty()) error = files::replace(written_, replaced_);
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
