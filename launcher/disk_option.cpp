/*
 * Reads the description of a disk, a drive letter, a host folder and optional flags, into a
 * DiskOption, and gives nothing if any part is unacceptable. Relative folders are resolved against
 * the given base.
 */
#include "launcher/disk_option.h"

#include <filesystem>

#include "launcher/text.h"

namespace launcher {

std::optional<DiskOption> parseDisk(std::string_view text, const std::string& base) {
    auto [letter, folder] = cut(text, '=');
    if (letter.size() != 1) return std::nullopt;
    DiskOption option{capitals(letter)[0]};
    if (option.drive < 'A' || option.drive > 'Z') return std::nullopt;
    // From the end, since the folder's own name may hold commas.
    for (auto comma = folder.rfind(','); comma != folder.npos; comma = folder.rfind(',')) {
        // In "d=/dati,old,size=1000,ro" the loop takes ro, then size, and stops at old if the
        // folder "/dati,old" exists.
        const std::string_view flag = folder.substr(comma + 1);
        if (flag == "ro") {
            option.disk.readOnly = true;
        } else if (flag.starts_with("size=")) {
            option.disk.capacity = parseNumber<std::int64_t>(flag.substr(5)).value_or(0);
            if (option.disk.capacity <= 0) return std::nullopt;
        } else {
            // Any other word is a mistyped flag, unless such a folder is really there.
            std::error_code ignored;
            // A slash means that the comma belongs to a folder higher up in the path.
            if (flag.find('/') != flag.npos ||
                std::filesystem::exists(absoluteHostPath(folder, base), ignored)) {
                break;
            }
            return std::nullopt;
        }
        folder = folder.substr(0, comma);
    }
    if (folder.empty()) return std::nullopt;
    option.disk.hostFolder = absoluteHostPath(folder, base);
    // Equal length is refused too, leaving room for the closing zero.
    if (option.disk.hostFolder.size() >= sizeof(machine::DriveTable::Slot::hostFolder)) return std::nullopt;
    return option;
}

std::string absoluteHostPath(std::string_view path, const std::string& base) {
    // An absolute path replaces the base when joined to it.
    return std::filesystem::absolute(std::filesystem::path(base) / path);
}

}  // namespace launcher
